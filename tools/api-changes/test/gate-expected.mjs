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

// The SARIF log of the small report of the exact forms check in gate.mjs (the pet store with five
// more operations reading Pet, one with a number for operationId; NEW without PUT, with two more
// kinds of pet, without Pet's tag and age, another server, no security at the top, another title;
// one acceptance, two expired; --check-version), read from "in dir/base.json" and
// "in dir/next ü.json": of the rule table only three rules.
export const SMALL_SARIF = {
  "$schema": "https://json.schemastore.org/sarif-2.1.0.json",
  "version": "2.1.0",
  "runs": [
    {
      "tool": {
        "driver": {
          "name": "api-changes",
          "semanticVersion": "1.0.0",
          "rules": [
            {
              "id": "optional-added",
              "shortDescription": {
                "text": "an optional parameter, header, body or property added"
              },
              "fullDescription": {
                "text": "an optional parameter, header, body or property added: non-breaking where the client sends it, non-breaking where it reads it."
              },
              "defaultConfiguration": {
                "level": "note"
              },
              "properties": {
                "sends": "non-breaking",
                "reads": "non-breaking"
              }
            },
            {
              "id": "closed-optional-added",
              "shortDescription": {
                "text": "an optional property added where additionalProperties: false allowed no other"
              },
              "fullDescription": {
                "text": "an optional property added where additionalProperties: false allowed no other: non-breaking where the client sends it, breaking where it reads it."
              },
              "defaultConfiguration": {
                "level": "error"
              },
              "properties": {
                "sends": "non-breaking",
                "reads": "breaking"
              }
            },
            {
              "id": "now-required",
              "shortDescription": {
                "text": "a parameter, header, body or property made required"
              },
              "fullDescription": {
                "text": "a parameter, header, body or property made required: breaking where the client sends it, non-breaking where it reads it."
              },
              "defaultConfiguration": {
                "level": "error"
              },
              "properties": {
                "sends": "breaking",
                "reads": "non-breaking"
              }
            }
          ]
        }
      },
      "columnKind": "utf16CodeUnits",
      "results": [
        {
          "ruleId": "operation-removed",
          "ruleIndex": 0,
          "level": "error",
          "message": {
            "text": "breaking: PUT /pets/{petId}: removed"
          },
          "partialFingerprints": {
            "apiChanges/v1": "980e9e99b64f7399"
          },
          "properties": {
            "class": "breaking",
            "fingerprint": "980e9e99b64f7399"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 13,
                  "startColumn": 5
                }
              },
              "message": {
                "text": "JSON pointer /paths/~1pets~1{petId}"
              }
            }
          ],
          "relatedLocations": [
            {
              "id": 0,
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/base.json"
                },
                "region": {
                  "startLine": 52,
                  "startColumn": 7
                }
              },
              "message": {
                "text": "JSON pointer /paths/~1pets~1{petId}/put"
              }
            }
          ]
        },
        {
          "ruleId": "enum-value-added",
          "ruleIndex": 26,
          "level": "warning",
          "message": {
            "text": "breaking: component schema Pet, property kind: enum value \"bird\" added — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more — e.g. reads \"bird\""
          },
          "partialFingerprints": {
            "apiChanges/v1": "1acd90e1845ed858"
          },
          "properties": {
            "class": "breaking",
            "fingerprint": "1acd90e1845ed858",
            "acceptance": "accepted"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 151,
                  "startColumn": 11
                }
              },
              "message": {
                "text": "JSON pointer /components/schemas/Pet/properties/kind"
              }
            }
          ],
          "suppressions": [
            {
              "kind": "external",
              "status": "accepted",
              "justification": "the web team reads any kind"
            }
          ]
        },
        {
          "ruleId": "enum-value-added",
          "ruleIndex": 26,
          "level": "error",
          "message": {
            "text": "breaking: component schema Pet, property kind: enum value \"fish\" added — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more — e.g. reads \"fish\""
          },
          "partialFingerprints": {
            "apiChanges/v1": "32fb32c23ea0d022"
          },
          "properties": {
            "class": "breaking",
            "fingerprint": "32fb32c23ea0d022",
            "acceptance": "expired"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 151,
                  "startColumn": 11
                }
              },
              "message": {
                "text": "JSON pointer /components/schemas/Pet/properties/kind"
              }
            }
          ]
        },
        {
          "ruleId": "server-changed",
          "ruleIndex": 55,
          "level": "error",
          "message": {
            "text": "breaking: servers: server url changed from \"https://pets.example.test/v1\" to \"https://pets.example.test/v2\""
          },
          "partialFingerprints": {
            "apiChanges/v1": "f07896038a0b00b4"
          },
          "properties": {
            "class": "breaking",
            "fingerprint": "f07896038a0b00b4",
            "acceptance": "expired"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 7,
                  "startColumn": 3
                }
              },
              "message": {
                "text": "JSON pointer /servers"
              }
            }
          ]
        },
        {
          "ruleId": "version-too-low",
          "ruleIndex": 64,
          "level": "error",
          "message": {
            "text": "breaking: info.version: 1.0.0 → 1.0.0, but 4 breaking changes need 2.0.0"
          },
          "partialFingerprints": {
            "apiChanges/v1": "bb975528e47479a4"
          },
          "properties": {
            "class": "breaking",
            "fingerprint": "bb975528e47479a4"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 5,
                  "startColumn": 5
                }
              },
              "message": {
                "text": "JSON pointer /info/version"
              }
            }
          ]
        },
        {
          "ruleId": "optional-removed",
          "ruleIndex": 9,
          "level": "note",
          "message": {
            "text": "non-breaking: component schema Pet, property tag: removed — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more"
          },
          "partialFingerprints": {
            "apiChanges/v1": "0d811d72ea67fa77"
          },
          "properties": {
            "class": "non-breaking",
            "fingerprint": "0d811d72ea67fa77"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 138,
                  "startColumn": 7
                }
              },
              "message": {
                "text": "JSON pointer /components/schemas/Pet"
              }
            }
          ],
          "relatedLocations": [
            {
              "id": 0,
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/base.json"
                },
                "region": {
                  "startLine": 171,
                  "startColumn": 11
                }
              },
              "message": {
                "text": "JSON pointer /components/schemas/Pet/properties/tag"
              }
            }
          ]
        },
        {
          "ruleId": "optional-removed",
          "ruleIndex": 9,
          "level": "note",
          "message": {
            "text": "non-breaking: component schema Pet, property age: removed — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more"
          },
          "partialFingerprints": {
            "apiChanges/v1": "954d3cf8da31eb67"
          },
          "properties": {
            "class": "non-breaking",
            "fingerprint": "954d3cf8da31eb67"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 138,
                  "startColumn": 7
                }
              },
              "message": {
                "text": "JSON pointer /components/schemas/Pet"
              }
            }
          ],
          "relatedLocations": [
            {
              "id": 0,
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/base.json"
                },
                "region": {
                  "startLine": 174,
                  "startColumn": 11
                }
              },
              "message": {
                "text": "JSON pointer /components/schemas/Pet/properties/age"
              }
            }
          ]
        },
        {
          "ruleId": "security-dropped",
          "ruleIndex": 48,
          "level": "note",
          "message": {
            "text": "non-breaking: security of every operation without its own: security no longer required"
          },
          "partialFingerprints": {
            "apiChanges/v1": "228858ff83bac18c"
          },
          "properties": {
            "class": "non-breaking",
            "fingerprint": "228858ff83bac18c"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 1,
                  "startColumn": 1
                }
              },
              "message": {
                "text": "JSON pointer (the whole document)"
              }
            }
          ],
          "relatedLocations": [
            {
              "id": 0,
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/base.json"
                },
                "region": {
                  "startLine": 12,
                  "startColumn": 3
                }
              },
              "message": {
                "text": "JSON pointer /security"
              }
            }
          ]
        },
        {
          "ruleId": "documentation",
          "ruleIndex": 61,
          "level": "note",
          "message": {
            "text": "documentation: info: title changed from \"Pets\" to \"Pet store\""
          },
          "partialFingerprints": {
            "apiChanges/v1": "f9244b2b33d0dc36"
          },
          "properties": {
            "class": "documentation",
            "fingerprint": "f9244b2b33d0dc36"
          },
          "locations": [
            {
              "physicalLocation": {
                "artifactLocation": {
                  "uri": "in%20dir/next%20%C3%BC.json"
                },
                "region": {
                  "startLine": 3,
                  "startColumn": 3
                }
              },
              "message": {
                "text": "JSON pointer /info"
              }
            }
          ]
        }
      ]
    }
  ]
};

// The JSON form (format 1) of the same report.
export const SMALL_ACCEPTED_JSON_FORMAT = {
  "format": 1,
  "summary": {
    "breaking": 5,
    "non-breaking": 3,
    "documentation": 1,
    "accepted": 1,
    "expired": 2,
    "failing": 4
  },
  "failOn": "breaking",
  "status": 1,
  "version": {
    "base": "1.0.0",
    "next": "1.0.0",
    "needed": "2.0.0",
    "ok": false
  },
  "changes": [
    {
      "fingerprint": "980e9e99b64f7399",
      "class": "breaking",
      "rule": "operation-removed",
      "side": "sends",
      "text": "PUT /pets/{petId}: removed",
      "place": {
        "text": "PUT /pets/{petId}",
        "kind": "operation",
        "method": "PUT",
        "path": "/pets/{petId}",
        "operationId": "putPet"
      },
      "what": {
        "text": "removed"
      },
      "proof": {
        "text": "the old application answered it; the new one has no such operation"
      },
      "uses": [
        {
          "side": "sends",
          "place": {
            "text": "PUT /pets/{petId}",
            "kind": "operation",
            "method": "PUT",
            "path": "/pets/{petId}",
            "operationId": "putPet"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/paths/~1pets~1{petId}/put",
            "line": 52,
            "column": 7,
            "in": "base"
          }
        }
      ],
      "location": {
        "file": "in dir/base.json",
        "pointer": "/paths/~1pets~1{petId}/put",
        "line": 52,
        "column": 7,
        "in": "base"
      },
      "useCount": 1,
      "acceptance": null,
      "fails": true
    },
    {
      "fingerprint": "1acd90e1845ed858",
      "class": "breaking",
      "rule": "enum-value-added",
      "side": "reads",
      "text": "component schema Pet, property kind: enum value \"bird\" added — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more — e.g. reads \"bird\"",
      "place": {
        "text": "component schema Pet, property kind",
        "kind": "component",
        "component": "schema",
        "name": "Pet",
        "property": "kind"
      },
      "what": {
        "text": "enum value \"bird\" added (the client reads it)"
      },
      "proof": {
        "value": "bird",
        "accepts": {
          "file": "in dir/next ü.json",
          "pointer": "/components/schemas/Pet/properties/kind"
        },
        "refuses": {
          "file": "in dir/base.json",
          "pointer": "/components/schemas/Pet/properties/kind"
        }
      },
      "uses": [
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId} response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind",
            "operationId": "getPet"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-1 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-1",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-2 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-2",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-3 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-3",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-4 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-4",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        }
      ],
      "location": {
        "file": "in dir/next ü.json",
        "pointer": "/components/schemas/Pet/properties/kind",
        "line": 151,
        "column": 11,
        "in": "new"
      },
      "useCount": 7,
      "acceptance": {
        "status": "accepted",
        "reason": "the web team reads any kind",
        "expires": "2999-12-31",
        "by": "api team"
      },
      "fails": false
    },
    {
      "fingerprint": "32fb32c23ea0d022",
      "class": "breaking",
      "rule": "enum-value-added",
      "side": "reads",
      "text": "component schema Pet, property kind: enum value \"fish\" added — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more — e.g. reads \"fish\"",
      "place": {
        "text": "component schema Pet, property kind",
        "kind": "component",
        "component": "schema",
        "name": "Pet",
        "property": "kind"
      },
      "what": {
        "text": "enum value \"fish\" added (the client reads it)"
      },
      "proof": {
        "value": "fish",
        "accepts": {
          "file": "in dir/next ü.json",
          "pointer": "/components/schemas/Pet/properties/kind"
        },
        "refuses": {
          "file": "in dir/base.json",
          "pointer": "/components/schemas/Pet/properties/kind"
        }
      },
      "uses": [
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId} response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind",
            "operationId": "getPet"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-1 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-1",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-2 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-2",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-3 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-3",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-4 response 200 (application/json), property kind",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-4",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "kind"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/components/schemas/Pet/properties/kind",
            "line": 151,
            "column": 11,
            "in": "new"
          }
        }
      ],
      "location": {
        "file": "in dir/next ü.json",
        "pointer": "/components/schemas/Pet/properties/kind",
        "line": 151,
        "column": 11,
        "in": "new"
      },
      "useCount": 7,
      "acceptance": {
        "status": "expired",
        "reason": "fish are not pets",
        "expires": "2001-02-03"
      },
      "fails": true
    },
    {
      "fingerprint": "f07896038a0b00b4",
      "class": "breaking",
      "rule": "server-changed",
      "side": null,
      "text": "servers: server url changed from \"https://pets.example.test/v1\" to \"https://pets.example.test/v2\"",
      "place": {
        "text": "servers",
        "kind": "document",
        "name": "servers"
      },
      "what": {
        "text": "server url changed from \"https://pets.example.test/v1\" to \"https://pets.example.test/v2\"",
        "before": "https://pets.example.test/v1",
        "after": "https://pets.example.test/v2"
      },
      "proof": {
        "text": "a request to the old server address reaches no server of the new document"
      },
      "uses": [
        {
          "side": null,
          "place": {
            "text": "servers",
            "kind": "document",
            "name": "servers"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/servers",
            "line": 7,
            "column": 3,
            "in": "new"
          }
        }
      ],
      "location": {
        "file": "in dir/next ü.json",
        "pointer": "/servers",
        "line": 7,
        "column": 3,
        "in": "new"
      },
      "useCount": 1,
      "acceptance": {
        "status": "expired",
        "reason": "moved",
        "expires": "2000-01-01"
      },
      "fails": true
    },
    {
      "fingerprint": "bb975528e47479a4",
      "class": "breaking",
      "rule": "version-too-low",
      "side": null,
      "text": "info.version: 1.0.0 → 1.0.0, but 4 breaking changes need 2.0.0",
      "place": {
        "text": "info.version",
        "kind": "document",
        "name": "info"
      },
      "what": {
        "text": "1.0.0 → 1.0.0, but 4 breaking changes need 2.0.0"
      },
      "proof": {
        "text": "a client that trusts the version number expects no change of this class"
      },
      "uses": [
        {
          "side": null,
          "place": {
            "text": "info.version",
            "kind": "document",
            "name": "info"
          },
          "location": {
            "file": "in dir/next ü.json",
            "pointer": "/info/version",
            "line": 5,
            "column": 5,
            "in": "new"
          }
        }
      ],
      "location": {
        "file": "in dir/next ü.json",
        "pointer": "/info/version",
        "line": 5,
        "column": 5,
        "in": "new"
      },
      "useCount": 1,
      "acceptance": null,
      "fails": true
    },
    {
      "fingerprint": "0d811d72ea67fa77",
      "class": "non-breaking",
      "rule": "optional-removed",
      "side": "reads",
      "text": "component schema Pet, property tag: removed — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more",
      "place": {
        "text": "component schema Pet, property tag",
        "kind": "component",
        "component": "schema",
        "name": "Pet",
        "property": "tag"
      },
      "what": {
        "text": "removed"
      },
      "uses": [
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId} response 200 (application/json), property tag",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "tag",
            "operationId": "getPet"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/tag",
            "line": 171,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-1 response 200 (application/json), property tag",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-1",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "tag"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/tag",
            "line": 171,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-2 response 200 (application/json), property tag",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-2",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "tag"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/tag",
            "line": 171,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-3 response 200 (application/json), property tag",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-3",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "tag"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/tag",
            "line": 171,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-4 response 200 (application/json), property tag",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-4",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "tag"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/tag",
            "line": 171,
            "column": 11,
            "in": "base"
          }
        }
      ],
      "line": {
        "text": "component schema Pet, property {tag, age}: removed — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more",
        "fingerprints": [
          "0d811d72ea67fa77",
          "954d3cf8da31eb67"
        ]
      },
      "location": {
        "file": "in dir/base.json",
        "pointer": "/components/schemas/Pet/properties/tag",
        "line": 171,
        "column": 11,
        "in": "base"
      },
      "useCount": 7,
      "acceptance": null,
      "fails": false
    },
    {
      "fingerprint": "954d3cf8da31eb67",
      "class": "non-breaking",
      "rule": "optional-removed",
      "side": "reads",
      "text": "component schema Pet, property age: removed — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more",
      "place": {
        "text": "component schema Pet, property age",
        "kind": "component",
        "component": "schema",
        "name": "Pet",
        "property": "age"
      },
      "what": {
        "text": "removed"
      },
      "uses": [
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId} response 200 (application/json), property age",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "age",
            "operationId": "getPet"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/age",
            "line": 174,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-1 response 200 (application/json), property age",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-1",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "age"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/age",
            "line": 174,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-2 response 200 (application/json), property age",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-2",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "age"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/age",
            "line": 174,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-3 response 200 (application/json), property age",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-3",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "age"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/age",
            "line": 174,
            "column": 11,
            "in": "base"
          }
        },
        {
          "side": "reads",
          "place": {
            "text": "GET /pets/{petId}/copy-4 response 200 (application/json), property age",
            "kind": "operation",
            "method": "GET",
            "path": "/pets/{petId}/copy-4",
            "location": "response",
            "status": "200",
            "mediaType": "application/json",
            "property": "age"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/components/schemas/Pet/properties/age",
            "line": 174,
            "column": 11,
            "in": "base"
          }
        }
      ],
      "line": {
        "text": "component schema Pet, property {tag, age}: removed — in 6 operations and 1 component: GET /pets/{petId} response 200 (application/json); GET /pets/{petId}/copy-1 response 200 (application/json); GET /pets/{petId}/copy-2 response 200 (application/json); and 4 more",
        "fingerprints": [
          "0d811d72ea67fa77",
          "954d3cf8da31eb67"
        ]
      },
      "location": {
        "file": "in dir/base.json",
        "pointer": "/components/schemas/Pet/properties/age",
        "line": 174,
        "column": 11,
        "in": "base"
      },
      "useCount": 7,
      "acceptance": null,
      "fails": false
    },
    {
      "fingerprint": "228858ff83bac18c",
      "class": "non-breaking",
      "rule": "security-dropped",
      "side": null,
      "text": "security of every operation without its own: security no longer required",
      "place": {
        "text": "security of every operation without its own",
        "kind": "document",
        "name": "security"
      },
      "what": {
        "text": "security no longer required"
      },
      "uses": [
        {
          "side": null,
          "place": {
            "text": "security of every operation without its own",
            "kind": "document",
            "name": "security"
          },
          "location": {
            "file": "in dir/base.json",
            "pointer": "/security",
            "line": 12,
            "column": 3,
            "in": "base"
          }
        }
      ],
      "location": {
        "file": "in dir/base.json",
        "pointer": "/security",
        "line": 12,
        "column": 3,
        "in": "base"
      },
      "useCount": 1,
      "acceptance": null,
      "fails": false
    },
    {
      "fingerprint": "f9244b2b33d0dc36",
      "class": "documentation",
      "rule": "documentation",
      "side": null,
      "text": "info: title changed from \"Pets\" to \"Pet store\"",
      "place": {
        "text": "info",
        "kind": "document",
        "name": "info"
      },
      "what": {
        "text": "title changed from \"Pets\" to \"Pet store\"",
        "before": "Pets",
        "after": "Pet store"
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
            "file": "in dir/next ü.json",
            "pointer": "/info",
            "line": 3,
            "column": 3,
            "in": "new"
          }
        }
      ],
      "location": {
        "file": "in dir/next ü.json",
        "pointer": "/info",
        "line": 3,
        "column": 3,
        "in": "new"
      },
      "useCount": 1,
      "acceptance": null,
      "fails": false
    }
  ],
  "unusedAcceptances": []
};
