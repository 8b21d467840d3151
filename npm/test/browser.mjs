// The package in a page, in both browsers (Debian's Chromium and Firefox
// ESR, headless): the page of the project it is installed in, served from
// 127.0.0.1 with the site's own headers, answers as Node does.
//   node browser.mjs PROJECT  (from web/, where puppeteer-core is)
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { launch } from "../../web/tools/browsers.mjs";
import { serve } from "../../web/tools/serve.mjs";

const project = resolve(process.argv[2]);
const server = await serve(project, 0);
const url = `http://127.0.0.1:${server.address().port}/page.html`;
const want = { chills: [-37, -33, null, -64], risk: 3, french: "élevé", version: "1.1.0" };
let status = 0;
for (const engine of ["chromium", "firefox"]) {
  const { browser, close } = await launch(engine);
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById("result").textContent !== "working");
    const text = await page.$eval("#result", (e) => e.textContent);
    assert.deepEqual(JSON.parse(text.startsWith("error") ? "null" : text), want, `${engine}: ${text}`);
    console.log(`npm: in ${engine}, ${text}`);
  } catch (e) {
    console.error(`npm: ${engine}: ${e.message}`);
    status = 1;
  } finally {
    await close();
  }
}
server.close();
process.exit(status);
