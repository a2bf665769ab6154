// Loaded before the change report in its test (node --import): any attempt to reach the network
// or to start another program ends the process with status 3 and names the attempt.
import childProcess from "node:child_process";
import dgram from "node:dgram";
import dns from "node:dns";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import { syncBuiltinESMExports } from "node:module";

const refuse = (what) => () => {
  process.stderr.write(`network or process use refused: ${what}\n`);
  process.exit(3);
};
net.Socket.prototype.connect = refuse("net.Socket.connect");
net.connect = net.createConnection = refuse("net.connect");
dgram.createSocket = refuse("dgram.createSocket");
dns.lookup = dns.resolve = refuse("dns");
dns.promises.lookup = dns.promises.resolve = refuse("dns.promises");
http.request = http.get = refuse("http.request");
https.request = https.get = refuse("https.request");
globalThis.fetch = refuse("fetch");
for (const name of ["spawn", "spawnSync", "exec", "execSync", "execFile", "execFileSync", "fork"]) {
  childProcess[name] = refuse(`child_process.${name}`);
}
syncBuiltinESMExports();
