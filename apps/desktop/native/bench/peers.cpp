/*
 * Parses a document text into a library DOM once, then renders either that DOM or a deep copy of
 * it. The copy stands for the cost of building, so the difference between the two methods is the
 * cost of node and string allocation. Both leave the template unchanged and can be repeated.
 */
#include "peers.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <nlohmann/json.hpp>

namespace bench {

// ordered_json keeps members in the order parsed; plain nlohmann::json would sort the keys and
// break the byte comparison.
struct NlohmannPeer::Dom {
  nlohmann::ordered_json document;
};

NlohmannPeer::NlohmannPeer(const std::string& document_text)
    : dom_(std::make_unique<Dom>(Dom{nlohmann::ordered_json::parse(document_text)})) {}

// Defined here because unique_ptr needs the complete Dom to delete it.
NlohmannPeer::~NlohmannPeer() = default;

std::string NlohmannPeer::build_and_render() const {
  const nlohmann::ordered_json built = dom_->document;  // every node and string anew
  return built.dump(2);
}

std::string NlohmannPeer::render() const {
  return dom_->document.dump(2);
}

struct RapidJsonPeer::Dom {
  rapidjson::Document document;
};

namespace {

std::string rapidjson_pretty(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  // PrettyWriter indents by four spaces unless told otherwise.
  writer.SetIndent(' ', 2);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

RapidJsonPeer::RapidJsonPeer(const std::string& document_text) : dom_(std::make_unique<Dom>()) {
  dom_->document.Parse(document_text.c_str(), document_text.size());
}

RapidJsonPeer::~RapidJsonPeer() = default;

std::string RapidJsonPeer::build_and_render() const {
  rapidjson::Document built;
  built.CopyFrom(dom_->document, built.GetAllocator());  // every node and string anew
  return rapidjson_pretty(built);
}

std::string RapidJsonPeer::render() const {
  return rapidjson_pretty(dom_->document);
}

}  // namespace bench
