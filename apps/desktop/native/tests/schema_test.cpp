/*
 * Pins the exact JSON text of schemas and schema references. Each row builds a value through the
 * builder or as a reference, and the shared render helper writes it at depth 0 for comparison with
 * the expected string. The rows fix the key order, which keys are left out when unset, how
 * repeated properties behave and how numbers are spelled, so a change in any of these shows up as
 * a text difference.
 */
#include "document/schema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "support/cases.h"
#include "support/render.h"

namespace {

using document::component_ref;
using document::DataFormat;
using document::JsonType;
using document::SchemaBuilder;
using document::SchemaNumber;
using document::SchemaOrRef;
using document::SchemaRef;
using document::SchemaType;
using test_support::render;

// The result type holds either an inline schema or a reference, which lets both kinds share one
// table.
struct FormCase : test_support::NamedCase<FormCase> {
  std::function<SchemaOrRef()> build;
  std::string expected;
};

using SchemaFormTest = test_support::CaseTest<FormCase>;

TEST_P(SchemaFormTest, WritesExactText) {
  EXPECT_EQ(render(GetParam().build()), GetParam().expected);
}

// The any type writes no "type" key, so the minimum is the only key left and the expected text
// depends on the number alone.
SchemaOrRef with_minimum(SchemaNumber number) {
  return SchemaBuilder().set_type(SchemaType::any()).set_minimum(number).build();
}

// The number is passed as text because its spelling is what counts: 5 and 5.0 are equal as values
// but not here.
std::string minimum_text(const std::string& number) {
  return "{\n  \"minimum\": " + number + "\n}";
}

// The float rows show that a whole double is written like an integer: 5.0 gives 5 and -0.0 gives
// 0. 2^63 is one above the int64 maximum and is written as that maximum, 9223372036854775807,
// while -2^63 fits exactly. 2^64 does not saturate but keeps its own digits, 18446744073709551616,
// and 0.5 keeps its fraction.
INSTANTIATE_TEST_SUITE_P(
    Schema, SchemaFormTest,
    testing::Values(
        FormCase{{"BareBuilderIsObject"},
                 [] { return SchemaBuilder().build(); },
                 "{\n  \"type\": \"object\"\n}"},
        FormCase{{"AnyWithNothingElse"},
                 [] { return SchemaBuilder().set_type(SchemaType::any()).build(); },
                 "{}"},
        FormCase{{"AnyWithDescriptionStartsWithDescription"},
                 [] {
                   // With no "type" written, the description becomes the first key and must not be
                   // preceded by a comma.
                   return SchemaBuilder()
                       .set_type(SchemaType::any())
                       .set_description("失败时固定为 null")
                       .build();
                 },
                 "{\n  \"description\": \"失败时固定为 null\"\n}"},
        FormCase{{"PresentEmptyDescription"},
                 [] { return SchemaBuilder().set_description("").build(); },
                 "{\n  \"type\": \"object\",\n  \"description\": \"\"\n}"},
        FormCase{{"ListTypeOfAllSevenWordsInItsOrder"},
                 [] {
                   // The list is written in the order given, with no sorting, so a caller decides
                   // where "null" stands.
                   return SchemaBuilder()
                       .set_type(
                           SchemaType::list({JsonType::kNull, JsonType::kArray, JsonType::kBoolean,
                                             JsonType::kNumber, JsonType::kInteger,
                                             JsonType::kString, JsonType::kObject}))
                       .build();
                 },
                 "{\n  \"type\": [\n    \"null\",\n    \"array\",\n    \"boolean\",\n"
                 "    \"number\",\n    \"integer\",\n    \"string\",\n    \"object\"\n  ]\n}"},
        FormCase{
            {"SingleTypeNumber"},
            [] { return SchemaBuilder().set_type(SchemaType::single(JsonType::kNumber)).build(); },
            "{\n  \"type\": \"number\"\n}"},
        FormCase{{"KeyOrderWhateverTheOrderOfSetting"},
                 [] {
                   // The setters run in nearly the reverse of the output order. The text must
                   // still come out as type, format, description, required, properties, minimum,
                   // because the writer fixes the order and not the caller.
                   return SchemaBuilder()
                       .set_minimum(SchemaNumber::signed_integer(1))
                       .add_property("b", SchemaBuilder().build())
                       .add_required("b")
                       .set_description("d")
                       .set_format(DataFormat::int64())
                       .set_type(SchemaType::single(JsonType::kInteger))
                       .build();
                 },
                 "{\n"
                 "  \"type\": \"integer\",\n"
                 "  \"format\": \"int64\",\n"
                 "  \"description\": \"d\",\n"
                 "  \"required\": [\n    \"b\"\n  ],\n"
                 "  \"properties\": {\n    \"b\": {\n      \"type\": \"object\"\n    }\n  },\n"
                 "  \"minimum\": 1\n"
                 "}"},
        FormCase{{"PropertyAddedTwiceKeepsTheSecondAndRequiredKeepsBoth"},
                 [] {
                   // Properties are keyed by name, so the second "p" replaces the first, while
                   // required names are simply appended and "p" appears twice. The second property
                   // is passed as a builder without build(), a form add_property also takes. The
                   // result of the chain is dropped, so the calls have to change `object` itself
                   // for the later build() to see them.
                   SchemaBuilder object;
                   object.add_property("p", SchemaBuilder().set_description("first").build())
                       .add_required("p")
                       .add_property("p", SchemaBuilder().set_description("second"))
                       .add_required("p");
                   return object.build();
                 },
                 "{\n"
                 "  \"type\": \"object\",\n"
                 "  \"required\": [\n    \"p\",\n    \"p\"\n  ],\n"
                 "  \"properties\": {\n    \"p\": {\n      \"type\": \"object\",\n"
                 "      \"description\": \"second\"\n    }\n  }\n"
                 "}"},
        FormCase{
            {"PropertiesInByteOrderRequiredInOrderAdded"},
            [] {
              SchemaBuilder object;
              // The names are added in an order that differs from byte order. "Z" (0x5A) sorts
              // before the lower-case letters, "status" before the longer "status_code" it begins,
              // and "é" last because its first UTF-8 byte is 0xC3. The required list keeps the
              // order of adding, so the two lists differ for the same names.
              for (const std::string name : {"status", "status_code", "binding_state", "Z", "é"}) {
                object.add_property(name, SchemaBuilder().set_type(SchemaType::any()).build())
                    .add_required(name);
              }
              return object.build();
            },
            "{\n"
            "  \"type\": \"object\",\n"
            "  \"required\": [\n    \"status\",\n    \"status_code\",\n"
            "    \"binding_state\",\n    \"Z\",\n    \"é\"\n  ],\n"
            "  \"properties\": {\n    \"Z\": {},\n    \"binding_state\": {},\n"
            "    \"status\": {},\n    \"status_code\": {},\n    \"é\": {}\n  }\n"
            "}"},
        FormCase{{"PropertiesWithoutRequiredFollowTheDescription"},
                 [] {
                   // An unset required list leaves no empty "required" key behind; properties come
                   // straight after the description.
                   return SchemaBuilder()
                       .set_description("d")
                       .add_property("x", SchemaBuilder().set_type(SchemaType::any()))
                       .build();
                 },
                 "{\n  \"type\": \"object\",\n  \"description\": \"d\",\n"
                 "  \"properties\": {\n    \"x\": {}\n  }\n}"},
        FormCase{{"MinimumFloatZero"},
                 [] { return with_minimum(SchemaNumber::floating_point(0.0)); },
                 minimum_text("0")},
        FormCase{{"MinimumFloatNegativeZero"},
                 [] { return with_minimum(SchemaNumber::floating_point(-0.0)); },
                 minimum_text("0")},
        FormCase{{"MinimumFloatWhole"},
                 [] { return with_minimum(SchemaNumber::floating_point(5.0)); },
                 minimum_text("5")},
        FormCase{{"MinimumFloatTwoPow63Saturates"},
                 [] { return with_minimum(SchemaNumber::floating_point(9223372036854775808.0)); },
                 minimum_text("9223372036854775807")},
        FormCase{{"MinimumFloatMinusTwoPow63"},
                 [] { return with_minimum(SchemaNumber::floating_point(-9223372036854775808.0)); },
                 minimum_text("-9223372036854775808")},
        FormCase{{"MinimumFloatBeyondTwoPow63"},
                 [] { return with_minimum(SchemaNumber::floating_point(18446744073709551616.0)); },
                 minimum_text("18446744073709551616")},
        FormCase{{"MinimumFloatFraction"},
                 [] { return with_minimum(SchemaNumber::floating_point(0.5)); },
                 minimum_text("0.5")},
        FormCase{{"MinimumFloatNotFinite"},
                 [] {
                   // A value that is not finite keeps its "minimum" key and is written as null,
                   // rather than the key being dropped.
                   return with_minimum(
                       SchemaNumber::floating_point(std::numeric_limits<double>::infinity()));
                 },
                 minimum_text("null")},
        FormCase{{"MinimumSigned"},
                 [] { return with_minimum(SchemaNumber::signed_integer(-7)); },
                 minimum_text("-7")},
        FormCase{{"MinimumUnsigned"},
                 [] {
                   // 2^64 - 1 has to stay an integer all the way: converted to a double it would
                   // round up to 18446744073709551616.
                   return with_minimum(
                       SchemaNumber::unsigned_integer(std::numeric_limits<std::uint64_t>::max()));
                 },
                 minimum_text("18446744073709551615")},
        FormCase{{"ReferenceAlone"},
                 [] { return SchemaOrRef(component_ref("HealthResponse")); },
                 "{\n  \"$ref\": \"#/components/schemas/HealthResponse\"\n}"},
        FormCase{{"ReferenceWithDescriptionAndSummary"},
                 [] {
                   // The name goes into the reference with its space unchanged, and only JSON
                   // string escaping is applied to its quotes.
                   SchemaRef ref = component_ref("Missing \"name\"");
                   // Summary is set first but written last, so the key order of a reference is
                   // fixed as well.
                   ref.summary = "s";
                   ref.description = "d";
                   return SchemaOrRef(ref);
                 },
                 "{\n  \"$ref\": \"#/components/schemas/Missing \\\"name\\\"\",\n"
                 "  \"description\": \"d\",\n  \"summary\": \"s\"\n}"}),
    test_support::case_name);

}  // namespace
