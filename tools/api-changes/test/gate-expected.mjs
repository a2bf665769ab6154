// The JSON form (format 1) of the small report of the command checks (the pet store without
// Pet's weight, version 1.1.0), read from petstore.json and petstore-next.json in the working
// folder: fingerprints, places in the files and operationIds included, byte for byte.
export const SMALL_JSON_FORMAT = {
  "format": 1,
  "summary": {
    "breaking": 0,
    "non-breaking": 1,
    "documentation": 1,
    "accepted": 0,
    "expired": 0,
    "failing": 0
  },
  "failOn": "breaking",
  "status": 0,
  "changes": [
    {
      "fingerprint": "bbeb2d3421517776",
      "class": "non-breaking",
      "rule": "optional-removed",
      "side": null,
      "text": "component schema Pet, property weight: removed — in 2 operations: GET /pets/{petId} response 200 (application/json); PUT /pets/{petId} request body (application/json)",
      "place": {
        "text": "component schema Pet, property weight",
        "kind": "component",
        "component": "schema",
        "name": "Pet",
        "property": "weight"
      },
      "what": {
        "text": "removed"
      },
      "uses": [
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId} response 200 (application/json), property weight",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "weight",
            "operationId": "getPet"
          },
          "location": {
            "file": "petstore.json",
            "pointer": "/components/schemas/Pet/properties/weight",
            "line": 1,
            "column": 1248,
            "in": "base"
          }
        },
        {
          "side": "sends",
          "place": {
            "text": "PUT /pets/{petId} request body (application/json), property weight",
            "kind": "operation",
            "method": "PUT",
            "path": "/pets/{petId}",
            "location": "request body",
            "mediaType": "application/json",
            "property": "weight",
            "operationId": "putPet"
          },
          "location": {
            "file": "petstore.json",
            "pointer": "/components/schemas/Pet/properties/weight",
            "line": 1,
            "column": 1248,
            "in": "base"
          }
        }
      ],
      "location": {
        "file": "petstore.json",
        "pointer": "/components/schemas/Pet/properties/weight",
        "line": 1,
        "column": 1248,
        "in": "base"
      },
      "useCount": 2,
      "acceptance": null,
      "fails": false
    },
    {
      "fingerprint": "8fa1b4736af75def",
      "class": "documentation",
      "rule": "documentation",
      "side": null,
      "text": "info: version changed from \"1.0.0\" to \"1.1.0\"",
      "place": {
        "text": "info",
        "kind": "document",
        "name": "info"
      },
      "what": {
        "text": "version changed from \"1.0.0\" to \"1.1.0\"",
        "before": "1.0.0",
        "after": "1.1.0"
      },
      "uses": [
        {
          "side": null,
          "place": {
            "text": "info",
            "kind": "document",
            "name": "info"
          },
          "location": {
            "file": "petstore-next.json",
            "pointer": "/info",
            "line": 1,
            "column": 20,
            "in": "new"
          }
        }
      ],
      "location": {
        "file": "petstore-next.json",
        "pointer": "/info",
        "line": 1,
        "column": 20,
        "in": "new"
      },
      "useCount": 1,
      "acceptance": null,
      "fails": false
    }
  ],
  "unusedAcceptances": []
};
