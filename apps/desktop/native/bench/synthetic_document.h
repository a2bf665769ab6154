#pragma once

#include <cstddef>

#include "document/openapi_document.h"

namespace bench {

// A document whose components hold `schema_count` object schemas of several properties each, with
// Chinese descriptions and texts that need escapes (quotes, backslashes, line feeds, tabs).
document::OpenApiDocument synthetic_document(std::size_t schema_count);

}  // namespace bench
