// Rows of the change report: security requirements and schemes, servers.
// Each row: [name, base document (committed or petstore), edit of a copy of it, the exact lines
// of its report (the summary follows them), and optionally an edit of the base made first]; the
// lines are those of --every-use and of the grouped report, or { everyUse, grouped } where the
// two differ.
import { B, D, GET, N, P, pets, petstore, proof, PUT, without } from "../fixtures.mjs";

export default (committed) => [
  [
    "security required where none was",
    committed,
    (d) => {
      d.security = [{ appKey: [] }];
      d.components.securitySchemes = { appKey: { type: "apiKey", in: "header", name: "X-Key" } };
    },
    [
      `${B}security of every operation without its own: security now required: appKey`,
      `${N}security scheme appKey: added`,
    ],
  ],
  [
    "global security no longer required",
    petstore,
    (d) => {
      delete d.security;
    },
    [`${N}security of every operation without its own: security no longer required`],
  ],
  [
    "security requirement added beside the one there was",
    petstore,
    (d) => {
      d.security.push({ oauth: [] });
    },
    [`${N}security of every operation without its own: security requirement oauth added`],
  ],
  [
    "security requirement removed while another remains",
    petstore,
    (d) => {
      d.security.shift();
    },
    [`${B}security of every operation without its own: security requirement apiKey removed`],
    (d) => {
      d.security.push({ oauth: [] });
    },
  ],
  [
    "scope added and removed",
    petstore,
    (d) => {
      pets(d).put.security = [{ oauth: ["pets:admin"] }];
    },
    [
      `${B}${PUT}: security scope "pets:admin" of oauth added`,
      `${N}${PUT}: security scope "pets:write" of oauth removed`,
    ],
  ],
  [
    "security scheme removed and changed",
    petstore,
    (d) => {
      delete d.components.securitySchemes.oauth;
      delete pets(d).put.security;
      d.components.securitySchemes.apiKey.name = "X-Api-Key";
    },
    [
      `${B}${PUT}: security requirement oauth removed`,
      `${B}security scheme apiKey: name changed from "X-Key" to "X-Api-Key"`,
      `${B}security scheme oauth: removed`,
      `${N}${PUT}: security requirement apiKey added`,
    ],
  ],
  [
    "server url changed",
    committed,
    (d) => {
      d.servers[0].url = "http://localhost:{port}";
    },
    [`${B}servers: server url changed from "http://127.0.0.1:{port}" to "http://localhost:{port}"`],
  ],
  [
    "server added",
    committed,
    (d) => {
      d.servers.push({ url: "http://[::1]:{port}" });
    },
    [`${N}servers: server "http://[::1]:{port}" added`],
  ],
  [
    "servers: one removed, a variable and a description changed",
    committed,
    (d) => {
      d.servers.pop();
      d.servers[0].variables.port.default = "31331";
      d.servers[0].description = "本机";
    },
    [
      `${B}servers: server "http://localhost:{port}" removed`,
      `${B}server "http://127.0.0.1:{port}": variables.port.default changed from "31330" to "31331"`,
      `${D}server "http://127.0.0.1:{port}": description changed from "本机 App 监听首个可用端口，端口范围为 31330..31339" to "本机"`,
    ],
    (d) => {
      d.servers[0].variables = { port: { default: "31330" } };
      d.servers.push({ url: "http://localhost:{port}" });
    },
  ],
  [
    "security: anonymous access allowed, then a requirement removed beside it",
    petstore,
    (d) => {
      d.security.push({});
      pets(d).put.security = [{}];
    },
    [
      `${N}${PUT}: security requirement oauth removed`,
      `${N}security of every operation without its own: security no longer required`,
    ],
    (d) => {
      pets(d).put.security.push({});
    },
  ],
  [
    "security: a requirement of two schemes added beside another, a scope of one of them",
    petstore,
    (d) => {
      d.security.push({ oauth: ["pets:write"], apiKey: [] });
      pets(d).put.security = [{ oauth: ["pets:write"], apiKey: [] }];
    },
    [
      `${N}${PUT}: security requirement apiKey + oauth added`,
      `${B}${PUT}: security requirement oauth removed`,
      `${N}security of every operation without its own: security requirement apiKey + oauth added`,
    ],
  ],
  [
    "security: a scope added to one scheme of two",
    petstore,
    (d) => {
      pets(d).put.security[0].oauth.push("pets:admin");
    },
    [`${B}${PUT}: security scope "pets:admin" of oauth added`],
    (d) => {
      pets(d).put.security = [{ apiKey: [], oauth: ["pets:write"] }];
    },
  ],
  [
    "servers of a path item with operations, and of one without",
    committed,
    (d) => {
      d.paths["/v1/proof"].servers = [{ url: "http://127.0.0.1:31339" }];
      d.paths["/v1/later"].servers = [{ url: "http://127.0.0.1:31338" }];
    },
    [
      `${B}${P}: server url changed from "http://127.0.0.1:{port}" to "http://127.0.0.1:31339"`,
      `${N}/v1/later: server "http://127.0.0.1:31338" added`,
    ],
    (d) => {
      d.paths["/v1/later"] = { description: "稍后" };
    },
  ],
  [
    "an operation's own: tags reordered and given, servers changed and dropped, security given",
    committed,
    (d) => {
      proof(d).tags.reverse();
      d.paths["/v1/every"].get.tags = ["local-app"];
      proof(d).servers[0].description = "本机";
      delete d.paths["/health"].get.servers;
      proof(d).security = [{ appKey: [] }];
      delete proof(d).deprecated;
    },
    [
      `${B}${P}: security now required: appKey`,
      `${D}${P}: tags reordered`,
      `${D}GET /v1/every: tag "local-app" added`,
      `${D}${P} server "http://127.0.0.1:31339": description added: "本机"`,
      `${B}GET /health: server url changed from "http://127.0.0.1:31338" to "http://127.0.0.1:{port}"`,
      `${D}${P}: no longer deprecated`,
    ],
    (d) => {
      d.paths["/v1/every"] = { get: { responses: { 204: { description: "done" } } } };
      proof(d).servers = [{ url: "http://127.0.0.1:31339" }];
      d.paths["/health"].get.servers = [{ url: "http://127.0.0.1:31338" }];
      d.components.securitySchemes = { appKey: { type: "apiKey", in: "header", name: "X-Key" } };
      proof(d).deprecated = true;
    },
  ],
  [
    "an operation removed and another of another operationId added; a server put first",
    committed,
    (d) => {
      d.paths["/v1/b"] = { get: { operationId: "b", responses: { 204: { description: "done" } } } };
      delete d.paths["/v1/a"];
      d.servers.unshift({ url: "http://[::1]:{port}" });
    },
    [
      `${B}GET /v1/a: removed`,
      `${N}GET /v1/b: added`,
      `${N}servers: server "http://[::1]:{port}" added`,
    ],
    (d) => {
      d.paths["/v1/a"] = { get: { operationId: "a", responses: { 204: { description: "done" } } } };
    },
  ],
  [
    "security now required, either of two",
    committed,
    (d) => {
      proof(d).security = [{ appKey: [] }, { oauth: ["proof"] }];
    },
    [`${B}${P}: security now required: appKey or oauth`],
  ],
  [
    "servers removed entirely",
    committed,
    (d) => {
      delete d.servers;
    },
    [`${B}servers: server "http://127.0.0.1:{port}" removed`],
  ],
  [
    "a server url listed twice: the second one added, with a description of its own",
    committed,
    (d) => {
      d.servers.push({ ...d.servers[0], description: "again" });
    },
    [`${N}servers: server "http://127.0.0.1:{port}" added`],
  ],
];
