#pragma once

#include <memory>
#include <string>

namespace bench {

// The same document in a peer library's DOM, rendered with that library's pretty printer set to
// two-space indentation. Each peer is made from the document text once (parsed into a template);
// build() allocates a fresh DOM node by node from the template, as a program would that builds
// the document, and render() writes a DOM out.
class NlohmannPeer {
 public:
  explicit NlohmannPeer(const std::string& document_text);
  ~NlohmannPeer();
  NlohmannPeer(const NlohmannPeer&) = delete;
  NlohmannPeer& operator=(const NlohmannPeer&) = delete;

  [[nodiscard]] std::string build_and_render() const;
  [[nodiscard]] std::string render() const;

 private:
  struct Dom;
  std::unique_ptr<Dom> dom_;
};

class RapidJsonPeer {
 public:
  explicit RapidJsonPeer(const std::string& document_text);
  ~RapidJsonPeer();
  RapidJsonPeer(const RapidJsonPeer&) = delete;
  RapidJsonPeer& operator=(const RapidJsonPeer&) = delete;

  [[nodiscard]] std::string build_and_render() const;
  [[nodiscard]] std::string render() const;

 private:
  struct Dom;
  std::unique_ptr<Dom> dom_;
};

}  // namespace bench
