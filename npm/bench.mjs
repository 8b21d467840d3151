// The package against a plain JavaScript loop of the formula, side by side:
// 10,000,000 readings (-50 to 15 C, 0 to 80 km/h, to a tenth, in
// Float64Arrays), the best of five runs each. The loop computes the very
// answers (Environment Canada's formula and its light-wind one, rounded
// half away from zero, NaN above 10 C), checked equal.
//   node bench.mjs
import { init } from "./glacialis.mjs";

const n = 10_000_000;
let seed = 2001;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const t = new Float64Array(n);
const v = new Float64Array(n);
for (let k = 0; k < n; k++) {
  t[k] = Math.fround(Math.round((random() * 65 - 50) * 10) / 10);
  v[k] = Math.fround(Math.round(random() * 800) / 10);
}

function loop(t, v) {
  const out = new Float64Array(t.length);
  for (let k = 0; k < t.length; k++) {
    const T = t[k];
    const V = v[k];
    let w;
    if (!(T <= 10)) w = NaN;
    else if (!(V > 0)) w = T;
    else if (V < 5) w = T + ((-1.59 + 0.1345 * T) / 5) * V;
    else {
      const p = Math.pow(V, 0.16);
      w = 13.12 + 0.6215 * T - 11.37 * p + 0.3965 * T * p;
    }
    out[k] = w < 0 ? -Math.floor(-w + 0.5) : Math.floor(w + 0.5);
  }
  return out;
}

function best(f) {
  let b = Infinity;
  for (let r = 0; r < 5; r++) {
    const s = performance.now();
    f();
    b = Math.min(b, performance.now() - s);
  }
  return b / 1000;
}

const g = await init();
const a = loop(t, v);
const b = g.windChill(t, v);
let differ = 0;
for (let k = 0; k < n; k++) if (!(a[k] === b[k] || (Number.isNaN(a[k]) && Number.isNaN(b[k])))) differ++;
const loopS = best(() => loop(t, v));
const oursS = best(() => g.windChill(t, v));
console.log(`10,000,000 readings in Float64Arrays, best of 5 (Node ${process.version}; answers that differ: ${differ}):`);
console.log(`  a JavaScript loop of the formula ${loopS.toFixed(3)} s, windChill ${oursS.toFixed(3)} s (${(loopS / oursS).toFixed(1)}x)`);
