// Loaded before the change report in its tests (node --import): any attempt to reach the network
// or to start another program or thread ends the process with status 3 and names the attempt.
// Each way node offers is replaced, on the module object and on the classes it exports, so a
// named import, a default import and `new Class()` meet the same refusal.
import childProcess from "node:child_process";
import cluster from "node:cluster";
import dgram from "node:dgram";
import dns from "node:dns";
import http from "node:http";
import http2 from "node:http2";
import https from "node:https";
import net from "node:net";
import tls from "node:tls";
import workerThreads from "node:worker_threads";
import { syncBuiltinESMExports } from "node:module";

const refuse = (what) =>
  function refused() {
    process.stderr.write(`network or process use refused: ${what}\n`);
    process.exit(3);
  };
const replace = (object, prefix, names) => {
  for (const name of names) {
    if (typeof object[name] === "function") object[name] = refuse(`${prefix}.${name}`);
  }
};
// Every lookup and resolver function of a dns object (dns, dns.promises, their Resolver).
const dnsNames = (object) =>
  Object.getOwnPropertyNames(object).filter(
    (name) => /^(lookup|resolve|reverse)/.test(name) && typeof object[name] === "function",
  );

replace(net, "net", ["connect", "createConnection", "createServer"]);
replace(net.Socket.prototype, "net.Socket", ["connect"]);
replace(net.Server.prototype, "net.Server", ["listen"]);
replace(tls, "tls", ["connect", "createServer"]);
replace(dgram, "dgram", ["createSocket"]);
replace(dgram.Socket.prototype, "dgram.Socket", ["bind", "connect", "send"]);
replace(http, "http", ["request", "get", "createServer"]);
replace(https, "https", ["request", "get", "createServer"]);
replace(http2, "http2", ["connect", "createServer", "createSecureServer"]);
replace(dns, "dns", dnsNames(dns));
replace(dns.Resolver.prototype, "dns.Resolver", dnsNames(dns.Resolver.prototype));
replace(dns.promises, "dns.promises", dnsNames(dns.promises));
replace(dns.promises.Resolver.prototype, "dns.promises.Resolver", [
  ...dnsNames(dns.promises.Resolver.prototype),
]);
replace(childProcess, "child_process", [
  "spawn",
  "spawnSync",
  "exec",
  "execSync",
  "execFile",
  "execFileSync",
  "fork",
]);
replace(childProcess.ChildProcess.prototype, "child_process.ChildProcess", ["spawn"]);
workerThreads.Worker = refuse("worker_threads.Worker");
replace(cluster, "cluster", ["fork"]);
for (const name of ["fetch", "WebSocket", "EventSource"]) {
  globalThis[name] = refuse(name);
}
process.binding = refuse("process.binding");
process.dlopen = refuse("process.dlopen");
syncBuiltinESMExports();
