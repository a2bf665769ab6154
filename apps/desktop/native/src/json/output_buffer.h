#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace json {

// A growable byte buffer for the writer's output. It grows with realloc, which can extend a large
// block in place or remap it instead of copying it and touching fresh memory, so the cost per
// byte stays level as documents grow.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::size_t initial_capacity) { grow_to(initial_capacity); }

  void push_back(char c) {
    if (size_ == capacity_) {
      grow_to(size_ + 1);
    }
    data_.get()[size_++] = c;
  }
  void append(const char* bytes, std::size_t count) {
    if (capacity_ - size_ < count) {
      grow_to(size_ + count);
    }
    std::memcpy(data_.get() + size_, bytes, count);
    size_ += count;
  }
  void append(const char* first, const char* last) {
    append(first, static_cast<std::size_t>(last - first));
  }
  void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }
  void append(std::size_t count, char c) {
    if (capacity_ - size_ < count) {
      grow_to(size_ + count);
    }
    std::memset(data_.get() + size_, c, count);
    size_ += count;
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] std::string_view view() const { return {data_.get(), size_}; }

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };

  // Grows to at least `needed` bytes, doubling so appends stay amortised constant time.
  void grow_to(std::size_t needed) {
    std::size_t capacity = capacity_ == 0 ? needed : capacity_;
    while (capacity < needed) {
      capacity *= 2;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): realloc is the point of this buffer.
    void* grown = std::realloc(data_.get(), capacity);
    if (grown == nullptr) {
      throw std::bad_alloc();
    }
    (void)data_.release();
    data_.reset(static_cast<char*>(grown));
    capacity_ = capacity;
  }

  std::unique_ptr<char, Free> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace json
