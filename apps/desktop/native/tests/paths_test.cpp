/*
 * Checks the exact text of operations, parameters, bodies, responses and path items, and the
 * helpers that assemble them. Each row builds a record through calls such as add_response,
 * add_content or add_path_item and compares its rendering with a written string. The rows mostly
 * add things in an order other than the expected one, which shows which containers sort, which
 * keep insertion order, and what a second entry under the same key does. That last rule differs:
 * responses and content take the later entry, while a path item keeps its first operation for a
 * method.
 */
#include "document/paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/cases.h"
#include "support/render.h"

namespace {

using document::add_content;
using document::add_parameter;
using document::add_path_item;
using document::add_response;
using document::add_tags;
using document::component_ref;
using document::MediaType;
using document::merge_path_item;
using document::new_path_item;
using document::new_response;
using document::Operation;
using document::Parameter;
using document::ParameterLocation;
using document::Paths;
using document::RequestBody;
using document::Response;
using document::Responses;
using document::RouteMethod;
using test_support::render;

// Holds nothing but a reference, so the name in the text tells which of several added media types
// was kept.
MediaType ref_to(const char* name) {
  return MediaType{component_ref(name)};
}

using test_support::RenderCase;

using RecordFormTest = test_support::CaseTest<RenderCase>;

TEST_P(RecordFormTest, WritesExactText) {
  EXPECT_EQ(GetParam().render(), GetParam().expected);
}

// The operation has no other content. Its id marks it, so the merge rows can tell which operation
// ended up under a method.
Operation with_id(std::string id) {
  Operation operation;
  operation.operation_id = id;
  return operation;
}

// The expected strings include the indentation, two spaces a level, and have no newline at the
// end.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordFormTest,
    testing::Values(
        RenderCase{{"OperationWithoutTagListWritesNoTags"},
                   [] { return render(Operation{}); },
                   "{\n  \"responses\": {}\n}"},
        RenderCase{{"OperationWithEmptyTagList"},
                   [] {
                     Operation operation;
                     // Adding no tags still creates the list, so "tags": [] is written. The row
                     // before, which never calls add_tags, has no such key.
                     add_tags(operation, {});
                     return render(operation);
                   },
                   "{\n  \"tags\": [],\n  \"responses\": {}\n}"},
        RenderCase{
            {"OperationKeyOrderWhateverTheOrderOfSetting"},
            [] {
              Operation operation;
              // The response is set first and the tags last, but the text runs from tags to
              // responses: key order is fixed by the record, not by these calls.
              add_response(operation.responses, "200", new_response("ok"));
              operation.operation_id = "id";
              RequestBody body;
              // Once set, required is written even when false. The request body row further down
              // leaves it unset and gets no such key.
              body.required = false;
              document::set_request_body(operation, body);
              // The two empty members, third and last, leave no key in the text.
              add_parameter(operation, Parameter{"q", ParameterLocation::kQuery, {}, false, {}});
              operation.description = "d";
              operation.summary = "s";
              // Tags are neither sorted nor reduced to one of each: b, a, b is written just so.
              add_tags(operation, {"b", "a", "b"});
              return render(operation);
            },
            "{\n"
            "  \"tags\": [\n    \"b\",\n    \"a\",\n    \"b\"\n  ],\n"
            "  \"summary\": \"s\",\n"
            "  \"description\": \"d\",\n"
            "  \"operationId\": \"id\",\n"
            "  \"parameters\": [\n    {\n      \"name\": \"q\",\n      \"in\": \"query\",\n"
            "      \"required\": false\n    }\n  ],\n"
            "  \"requestBody\": {\n    \"content\": {},\n    \"required\": false\n  },\n"
            "  \"responses\": {\n    \"200\": {\n      \"description\": \"ok\"\n    }\n  }\n"
            "}"},
        RenderCase{{"StatusOrderAndReplacement"},
                   [] {
                     Responses responses;
                     add_response(responses, "403", new_response("c"));
                     add_response(responses, "200", new_response("first"));
                     add_response(responses, "400", new_response("b"));
                     // The second "200" replaces the first, so "a" is written and "first" is gone.
                     // The statuses come out as 200, 400, 403 although 403 was added first.
                     add_response(responses, "200", new_response("a"));
                     return render(responses);
                   },
                   "{\n"
                   "  \"200\": {\n    \"description\": \"a\"\n  },\n"
                   "  \"400\": {\n    \"description\": \"b\"\n  },\n"
                   "  \"403\": {\n    \"description\": \"c\"\n  }\n"
                   "}"},
        RenderCase{{"EmptyResponseDescription"},
                   [] { return render(new_response("")); },
                   "{\n  \"description\": \"\"\n}"},
        RenderCase{{"ResponseContentKeepsInsertionOrderAndReplacesInPlace"},
                   [] {
                     Response response = new_response("r");
                     add_content(response, "text/plain", ref_to("A"));
                     add_content(response, "application/json", ref_to("B"));
                     // C replaces A in the place where A stood, so text/plain stays ahead of
                     // application/json. A response's content is not sorted, unlike that of a
                     // request body.
                     add_content(response, "text/plain", ref_to("C"));
                     return render(response);
                   },
                   "{\n  \"description\": \"r\",\n  \"content\": {\n"
                   "    \"text/plain\": {\n      \"schema\": {\n"
                   "        \"$ref\": \"#/components/schemas/C\"\n      }\n    },\n"
                   "    \"application/json\": {\n      \"schema\": {\n"
                   "        \"$ref\": \"#/components/schemas/B\"\n      }\n    }\n"
                   "  }\n}"},
        RenderCase{{"RequestBodyContentSortedAndReplaced"},
                   [] {
                     RequestBody body;
                     // The same order of adding as in the response row above, but here
                     // application/json is written first, since a request body sorts its content
                     // by media type.
                     add_content(body, "text/plain", ref_to("A"));
                     add_content(body, "application/json", ref_to("B"));
                     // The empty media type replaces the whole earlier entry: the reference to A
                     // disappears and {} remains.
                     add_content(body, "text/plain", MediaType{});
                     return render(body);
                   },
                   "{\n  \"content\": {\n"
                   "    \"application/json\": {\n      \"schema\": {\n"
                   "        \"$ref\": \"#/components/schemas/B\"\n      }\n    },\n"
                   "    \"text/plain\": {}\n"
                   "  }\n}"},
        RenderCase{{"ParametersInEveryLocationInTheirOrder"},
                   [] {
                     Operation operation;
                     for (const auto location :
                          {ParameterLocation::kPath, ParameterLocation::kQuery,
                           ParameterLocation::kHeader, ParameterLocation::kCookie}) {
                       // All four share the name p. A parameter is appended without regard to
                       // those already held, so none replaces another and the order of adding is
                       // kept.
                       add_parameter(operation, Parameter{"p", location, {}, true, {}});
                     }
                     return render(operation);
                   },
                   "{\n  \"parameters\": [\n"
                   "    {\n      \"name\": \"p\",\n      \"in\": \"path\",\n      \"required\": "
                   "true\n    },\n"
                   "    {\n      \"name\": \"p\",\n      \"in\": \"query\",\n      \"required\": "
                   "true\n    },\n"
                   "    {\n      \"name\": \"p\",\n      \"in\": \"header\",\n      \"required\": "
                   "true\n    },\n"
                   "    {\n      \"name\": \"p\",\n      \"in\": \"cookie\",\n      \"required\": "
                   "true\n    }\n"
                   "  ],\n  \"responses\": {}\n}"},
        RenderCase{{"ParameterNotRequiredWithoutDescription"},
                   [] {
                     // A false required is written out, not left to the reader as a default.
                     return render(Parameter{"X-Id", ParameterLocation::kCookie, {}, false, {}});
                   },
                   "{\n  \"name\": \"X-Id\",\n  \"in\": \"cookie\",\n  \"required\": false\n}"},
        RenderCase{
            {"MergingPostIntoGetWritesGetFirst"},
            [] {
              Paths paths;
              add_path_item(paths, "/x", new_path_item(RouteMethod::kPost, with_id("p")));
              // The path is already held, so the new item is merged into it: both operations end
              // up under one "/x", with get written before post although it came second.
              add_path_item(paths, "/x", new_path_item(RouteMethod::kGet, with_id("g")));
              return render(paths);
            },
            "{\n  \"/x\": {\n"
            "    \"get\": {\n      \"operationId\": \"g\",\n      \"responses\": {}\n    },\n"
            "    \"post\": {\n      \"operationId\": \"p\",\n      \"responses\": {}\n    }\n"
            "  }\n}"},
        RenderCase{
            {"SecondGetKeepsTheFirstOperation"},
            [] {
              auto item = new_path_item(RouteMethod::kGet, with_id("first"));
              // Both items hold a GET. The one already in item stays and the second is dropped
              // without an error, so the order of merging decides which operation is written.
              merge_path_item(item, new_path_item(RouteMethod::kGet, with_id("second")));
              return render(item);
            },
            "{\n  \"get\": {\n    \"operationId\": \"first\",\n    \"responses\": {}\n  }\n}"},
        RenderCase{{"MethodsInFixedOrderAndPathsInByteOrder"},
                   [] {
                     Paths paths;
                     // The methods are added out of their written order, which is put, delete,
                     // options, head, patch, trace. Each call after the first merges into the item
                     // held for "/b".
                     for (const RouteMethod method :
                          {RouteMethod::kTrace, RouteMethod::kPatch, RouteMethod::kHead,
                           RouteMethod::kOptions, RouteMethod::kDelete, RouteMethod::kPut}) {
                       add_path_item(paths, "/b", new_path_item(method, Operation{}));
                     }
                     // "/a" is added last but written first, because paths are sorted by their
                     // text. Even an empty operation writes its "responses": {}.
                     add_path_item(paths, "/a", new_path_item(RouteMethod::kGet, Operation{}));
                     return render(paths);
                   },
                   "{\n  \"/a\": {\n    \"get\": {\n      \"responses\": {}\n    }\n  },\n"
                   "  \"/b\": {\n"
                   "    \"put\": {\n      \"responses\": {}\n    },\n"
                   "    \"delete\": {\n      \"responses\": {}\n    },\n"
                   "    \"options\": {\n      \"responses\": {}\n    },\n"
                   "    \"head\": {\n      \"responses\": {}\n    },\n"
                   "    \"patch\": {\n      \"responses\": {}\n    },\n"
                   "    \"trace\": {\n      \"responses\": {}\n    }\n"
                   "  }\n}"}),
    test_support::case_name);

}  // namespace
