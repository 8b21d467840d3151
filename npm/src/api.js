// The package's one body, made into glacialis.mjs and glacialis.cjs by
// build.mjs: the library's functions over an instance of glacialis.wasm,
// whose one scratch area carries typed arrays in chunks.
const INDEXES = { "2001": 1, "siple-passel": 0, "1945": 0 };
const TEMPERATURE_UNITS = { C: 1, F: 0, celsius: 1, fahrenheit: 0 };
const WIND_UNITS = { "km/h": 1, kph: 1, mph: 0, "m/s": 2, mps: 2, kt: 3, kn: 3, knots: 3 };

function code(table, value, what) {
  const c = table[value];
  if (c === undefined) {
    throw new RangeError(`${JSON.stringify(value)} is not a ${what}: one of ${Object.keys(table).join(", ")}`);
  }
  return c;
}

function units(options = {}) {
  return [
    code(INDEXES, options.index ?? "2001", "wind chill index"),
    code(TEMPERATURE_UNITS, options.temperatureUnit ?? "C", "temperature unit"),
    code(WIND_UNITS, options.windUnit ?? "km/h", "wind speed unit"),
  ];
}

function api(instance) {
  const x = instance.exports;
  if (x._initialize) x._initialize();
  const chunk = x.chunk();
  const base = x.scratch();
  const doubles = () => new Float64Array(x.memory.buffer, base, 3 * chunk);
  const bytes = () => new Uint8Array(x.memory.buffer, base, 8 * chunk);
  const text = (pointer) => {
    if (!pointer) return null;
    const b = new Uint8Array(x.memory.buffer);
    let end = pointer;
    while (b[end]) end++;
    return new TextDecoder().decode(b.subarray(pointer, end));
  };
  // A language's code as a C string at the scratch area's start.
  const language = (name = "en") => {
    const b = bytes();
    const coded = new TextEncoder().encode(String(name).slice(0, 31));
    b.set(coded);
    b[coded.length] = 0;
    return base;
  };
  const answer = (t, v, options) => {
    const [i, tu, wu] = units(options);
    const status = x.glacialis_answer_of(t, v, i, tu, wu, base);
    const d = doubles();
    const ints = new Int32Array(x.memory.buffer, base + 8, 5);
    return {
      status: ["ok", "no wind chill", "missing", "temperature out of range", "wind out of range"][status],
      windChill: d[0],
      freezing: ints[0] === 1,
      risk: ints[1],
      frostbiteMinutes: ints[2] < 0 ? null : [ints[2], ints[3]],
      sooner: ints[4] === 1,
    };
  };
  const windChill = (t, v, options) => {
    const [i, tu, wu] = units(options);
    const scalar = (a) => typeof a === "number";
    if (scalar(t) && scalar(v)) {
      const d = doubles();
      d[0] = t;
      d[chunk] = v;
      x.glacialis_wind_chill_array(1, base, base + 8 * chunk, base + 16 * chunk, i, tu, wu);
      return doubles()[2 * chunk];
    }
    const n = scalar(t) ? v.length : t.length;
    if (!scalar(t) && !scalar(v) && v.length !== n) {
      throw new RangeError(`${n} temperatures and ${v.length} wind speeds`);
    }
    const out = t instanceof Float32Array || (scalar(t) && v instanceof Float32Array)
      ? new Float32Array(n) : new Float64Array(n);
    for (let at = 0; at < n; at += chunk) {
      const m = Math.min(chunk, n - at);
      const d = doubles();
      if (scalar(t)) d.fill(t, 0, m); else d.set(t.subarray ? t.subarray(at, at + m) : t.slice(at, at + m), 0);
      if (scalar(v)) d.fill(v, chunk, chunk + m); else d.set(v.subarray ? v.subarray(at, at + m) : v.slice(at, at + m), chunk);
      x.glacialis_wind_chill_array(m, base, base + 8 * chunk, base + 16 * chunk, i, tu, wu);
      out.set(doubles().subarray(2 * chunk, 2 * chunk + m), at);
    }
    return out;
  };
  return {
    version: text(x.glacialis_version()),
    windChill,
    answer,
    frostbiteRisk: (t, v, options) => answer(t, v, { ...options, index: "2001" }).risk,
    riskName: (band, lang) => text(x.glacialis_risk_name(band, language(lang))) ?? "",
    riskMeaning: (band, lang) => text(x.glacialis_risk_meaning(band, language(lang))) ?? "",
    limits(options) {
      const [i, tu, wu] = units(options);
      x.glacialis_limits(i, tu, wu, base, base + 8, base + 16);
      const d = doubles();
      return { lowest: d[0], highest: d[1], windHighest: d[2] };
    },
  };
}
