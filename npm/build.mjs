// The package's files from its sources: glacialis.mjs (ESM) and
// glacialis.cjs (CommonJS), the one body (src/api.js) with each one's way
// of finding the module, and glacialis.wasm, the library's build for the
// web (cmake --preset web, target glacialis_npm).
//   node build.mjs WASM
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";

const here = new URL(".", import.meta.url);
// The sources without their comments (glacialis.d.ts documents the API).
const read = (name) =>
  readFileSync(new URL(name, here), "utf8")
    .split("\n")
    .filter((line) => !/^\s*(\/\/|\/\*\*.*\*\/\s*$)/.test(line))
    .join("\n");
const header = "// Glacialis: the wind chill, as the glacialis program answers it. MIT licence.\n";
const body = read("src/api.js");
writeFileSync(new URL("glacialis.mjs", here), header + body + read("src/esm.js"));
writeFileSync(new URL("glacialis.cjs", here), header + '"use strict";\n' + body + read("src/cjs.js"));
copyFileSync(process.argv[2], new URL("glacialis.wasm", here));
