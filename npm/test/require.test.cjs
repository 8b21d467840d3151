// The package under Node with CommonJS: require("glacialis"), its module
// read beside it, at once or awaited.
const assert = require("node:assert/strict");
const { test } = require("node:test");
const { init, initSync } = require("glacialis");

test("require gives the same answers, at once or awaited", async () => {
  const now = initSync();
  assert.equal(now.windChill(-20, 30), -33);
  assert.deepEqual([...now.windChill(new Float32Array([-25, 15]), 20)], [-37, NaN]);
  const later = await init();
  assert.equal(later.answer(-25, 20).risk, 3);
  assert.equal(later.riskName(3, "fr"), "élevé");
});
