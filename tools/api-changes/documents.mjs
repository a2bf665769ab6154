// Reading and resolving documents: one document's references ("#/a/b"), followed.
import { COMPONENT_KINDS, has, isObject } from "./values.mjs";

// A JSON pointer's part as the key it names ("~1" is "/", "~0" is "~"; a part may be
// percent-encoded, as in a URI fragment).
export const unescapePointer = (part) =>
  decodeURIComponent(part).replaceAll("~1", "/").replaceAll("~0", "~");
export const escapePointer = (key) => key.replaceAll("~", "~0").replaceAll("/", "~1");

export class Document {
  constructor(root) {
    this.root = root;
    // The value each reference leads to, kept so that a reference with sibling keys gives the
    // same merged object every time (the comparison's memos are keyed on objects).
    this.resolved = new WeakMap();
    this.targets = new Map();
  }

  // The value a reference names, each reference looked up once.
  target(ref) {
    if (!this.targets.has(ref)) this.targets.set(ref, this.lookUp(ref));
    return this.targets.get(ref);
  }

  lookUp(ref) {
    if (!String(ref).startsWith("#/")) return undefined;
    let value = this.root;
    for (const part of ref.split("/").slice(1)) {
      const key = unescapePointer(part);
      if (value === null || typeof value !== "object") return undefined;
      value = value[key];
    }
    return value;
  }

  // The value with its references followed (the sibling keys a 3.1 reference may carry laid over
  // its target); `name` is the last component it came through, `kind` that component's kind.
  resolve(value) {
    if (!has(value, "$ref")) return { value, name: undefined };
    let found = this.resolved.get(value);
    if (found === undefined) {
      found = this.follow(value);
      this.resolved.set(value, found);
    }
    return found;
  }

  follow(start) {
    let value = start;
    let name;
    let kind;
    for (let hops = 0; hops < 64 && has(value, "$ref"); hops += 1) {
      const target = this.target(value.$ref);
      if (target === undefined) break;
      const match = /^#\/components\/([^/]+)\/([^/]+)$/.exec(value.$ref);
      if (match) [kind, name] = [match[1], unescapePointer(match[2])];
      const { $ref, ...siblings } = value;
      const merge = Object.keys(siblings).length > 0 && isObject(target);
      value = merge ? { ...target, ...siblings } : target;
    }
    return { value, name, kind };
  }

  // The place of the component a value is taken from ("component response NotFound"), if any.
  component(value) {
    const { name, kind } = this.resolve(value);
    return name === undefined || !Object.hasOwn(COMPONENT_KINDS, kind)
      ? undefined
      : `component ${COMPONENT_KINDS[kind]} ${name}`;
  }

  get(value) {
    return this.resolve(value).value;
  }
}
