
// The module's bytes: given, or glacialis.wasm beside this file (found by
// new URL(..., import.meta.url), which bundlers follow; read from the file
// system under Node, fetched in a browser).
async function bytesOf(source) {
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return source;
  const url = source ?? new URL("./glacialis.wasm", import.meta.url);
  if (typeof process === "object" && process.versions?.node && String(url).startsWith("file:")) {
    const { readFile } = await import("node:fs/promises");
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`glacialis: ${url}: ${response.status}`);
  return response.arrayBuffer();
}

/** The library, once its module is compiled: `await init()`. */
export async function init(source) {
  const { instance } = await WebAssembly.instantiate(await bytesOf(source), {});
  return api(instance);
}

/** The library from the module's bytes, at once (no await). */
export function initSync(bytes) {
  return api(new WebAssembly.Instance(new WebAssembly.Module(bytes), {}));
}
