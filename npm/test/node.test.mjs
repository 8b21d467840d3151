// The package as its users have it (installed from its tarball into a
// project of their own), under Node with ESM: every reading of a grid in
// every pair of units, by both indexes, answers what the program answers
// (its batch filter on the same readings, GLACIALIS_PROGRAM); typed arrays
// in and out; a reading's whole answer; the bands' words; the errors.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";
import { init, initSync } from "glacialis";

const g = await init();
const units = [["C", "km/h", "C", "kph"], ["F", "mph", "F", "mph"], ["C", "m/s", "C", "m/s"],
               ["F", "kt", "F", "kt"]];

test("every reading of a grid is the program's answer", () => {
  for (const index of ["2001", "siple-passel"]) {
    for (const [temperatureUnit, windUnit, tTyped, wTyped] of units) {
      const t = [];
      const v = [];
      for (let tenths = -1000; tenths <= 1500; tenths += 15) {
        for (let w = 0; w <= 2300; w += w < 600 ? 17 : 150) {
          t.push(tenths / 10);
          v.push(w / 10);
        }
      }
      const lines = t.map((x, k) => `${x}${tTyped} ${v[k]}${wTyped}\n`).join("");
      // (Its status is 1: some of the readings are out of range.)
      const records = spawnSync(process.env.GLACIALIS_PROGRAM,
                                ["--batch", "--json", `--index=${index}`],
                                { input: lines, maxBuffer: 1 << 26 }).stdout.toString().trim().split("\n");
      assert.equal(records.length, t.length);
      const got = g.windChill(Float64Array.from(t), Float64Array.from(v),
                              { index, temperatureUnit, windUnit });
      let answered = 0;
      records.forEach((r, k) => {
        const want = /"wind_chill": (-?\d+)/.exec(r);
        if (want) answered++;
        assert.deepEqual(got[k], want ? Number(want[1]) : NaN, `${lines.split("\n")[k]}: ${r}`);
        if (k % 7 === 0) {
          assert.deepEqual(g.windChill(t[k], v[k], { index, temperatureUnit, windUnit }), got[k]);
        }
      });
      assert.ok(answered > 300, `${index} ${temperatureUnit} ${windUnit}`);
    }
  }
});

test("typed arrays, numbers and arrays, each side", () => {
  const f32 = g.windChill(new Float32Array([-25, 15, -10]), 20);
  assert.ok(f32 instanceof Float32Array);
  assert.deepEqual([...f32], [-37, NaN, -18]);
  const f64 = g.windChill(-25, [20, 40, 0]);
  assert.ok(f64 instanceof Float64Array);
  assert.deepEqual([...f64], [-37, -41, -25]);
  // More readings than one chunk of the module's scratch area.
  const n = 200_000;
  const many = g.windChill(new Float64Array(n).fill(-25), new Float64Array(n).fill(20));
  assert.equal(many.length, n);
  assert.ok(many.every((x) => x === -37));
  assert.throws(() => g.windChill([1, 2], [1, 2, 3]), RangeError);
  assert.throws(() => g.windChill(-5, 10, { windUnit: "furlongs" }), /not a wind speed unit/);
});

test("a reading's answer, its risk and the bands' words", () => {
  assert.deepEqual(g.answer(-25, 20), {
    status: "ok", windChill: -37, freezing: true, risk: 3, frostbiteMinutes: [10, 30], sooner: false,
  });
  assert.equal(g.answer(-25, 60).sooner, true);
  assert.equal(g.answer(15, 10).status, "no wind chill");
  assert.equal(g.answer(NaN, 10).status, "missing");
  assert.equal(g.answer(-200, 10).status, "temperature out of range");
  assert.equal(g.frostbiteRisk(-40, 20), 6);
  assert.equal(g.riskName(4, "fr"), "très élevé");
  assert.equal(g.riskMeaning(3), "skin can freeze in 10 to 30 minutes");
  assert.equal(g.riskName(0), "");
  assert.deepEqual(g.limits({ temperatureUnit: "F", windUnit: "kt" }),
                   { lowest: -94, highest: 140, windHighest: 108 });
  assert.equal(g.version, JSON.parse(readFileSync(
    createRequire(import.meta.url).resolve("glacialis/package.json"))).version);
});

test("an instance made at once from the module's bytes", () => {
  const bytes = readFileSync(createRequire(import.meta.url).resolve("glacialis/glacialis.wasm"));
  assert.equal(initSync(bytes).windChill(-20, 30), -33);
});
