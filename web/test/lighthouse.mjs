// Lighthouse (pinned in web/lighthouse/, installed only for the bench) on
// the served page, as a phone and as a desktop: the four categories' scores
// and every audit short of full marks. Its targets: accessibility and best
// practices at 100; the status is 1 where either is short of them.
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { browserPath, chromiumArgs } from '../tools/browsers.mjs';
import { serve } from '../tools/serve.mjs';

const site = resolve(process.argv[2] || 'build/web');
const cli = fileURLToPath(new URL('../lighthouse/node_modules/lighthouse/cli/index.js', import.meta.url));
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
let short = false;
try {
  for (const form of ['mobile', 'desktop']) {
    const profile = mkdtempSync(join(tmpdir(), 'glacialis-lighthouse-'));
    const flags = chromiumArgs(profile);
    let report;
    try {
      // Run beside this process's server, which must go on answering.
      const { stdout } = await promisify(execFile)(process.execPath, [
        cli, url, '--quiet', '--output=json', '--output-path=stdout', `--chrome-flags=${flags.join(' ')}`,
        '--only-categories=performance,accessibility,best-practices,seo',
        ...(form === 'desktop' ? ['--preset=desktop'] : [])],
      { env: { ...process.env, CHROME_PATH: browserPath() }, maxBuffer: 64 << 20 });
      report = JSON.parse(stdout);
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
    const scores = Object.entries(report.categories).map(([id, c]) => `${id} ${Math.round(c.score * 100)}`);
    console.log(`Lighthouse ${report.lighthouseVersion}, ${form}: ${scores.join(', ')}`);
    for (const [id, category] of Object.entries(report.categories)) {
      for (const ref of category.auditRefs) {
        const audit = report.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
          console.log(`  ${id}: ${ref.id} ${audit.score} ${audit.displayValue || ''}`);
        }
      }
      if (['accessibility', 'best-practices'].includes(id) && category.score < 1) short = true;
    }
  }
} finally {
  server.close();
}
if (short) {
  console.error('Lighthouse: accessibility or best practices is short of 100');
  process.exit(1);
}
