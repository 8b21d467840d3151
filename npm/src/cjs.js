
const wasmPath = require("node:path").join(__dirname, "glacialis.wasm");

/** The library, once its module is compiled: `await init()`. */
async function init(source) {
  const bytes = source ?? (await require("node:fs/promises").readFile(wasmPath));
  const { instance } = await WebAssembly.instantiate(bytes, {});
  return api(instance);
}

/** The library at once (no await): from the bytes given, or glacialis.wasm. */
function initSync(bytes) {
  const b = bytes ?? require("node:fs").readFileSync(wasmPath);
  return api(new WebAssembly.Instance(new WebAssembly.Module(b), {}));
}

module.exports = { init, initSync };
