// The package in a page: its module found beside it by import.meta.url,
// answers in a typed array, the result written for the test to read.
import { init } from "./node_modules/glacialis/glacialis.mjs";

const result = document.getElementById("result");
try {
  const g = await init();
  const chills = g.windChill(new Float64Array([-25, -20, 15, -40]), new Float64Array([20, 30, 10, 60]));
  result.textContent = JSON.stringify({
    chills: [...chills].map((x) => (Number.isNaN(x) ? null : x)),
    risk: g.answer(-25, 20).risk,
    french: g.riskName(3, "fr"),
    version: g.version,
  });
} catch (e) {
  result.textContent = `error: ${e}`;
}
