// The WebAssembly module under Node, with no browser: the flow and the
// readout through the module's own interface (title, keys, bell, end).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

const wasm = readFileSync(process.env.GLACIALIS_WASM ||
                          new URL('../../build/web/glacialis.wasm', import.meta.url));

async function program() {
  const events = { frames: 0, bells: 0, ends: [] };
  const { instance } = await WebAssembly.instantiate(wasm, {
    env: {
      present: () => events.frames++,
      bell: () => events.bells++,
      end: (status) => events.ends.push(status),
    },
  });
  const ex = instance.exports;
  ex._initialize();
  const text = (which) => {
    const at = ex.text(which);
    return new TextDecoder().decode(new Uint8Array(ex.memory.buffer, at, ex.textLength()));
  };
  const cell = (row, col) => {
    const c = new Uint8Array(ex.memory.buffer, ex.cells() + ((row - 1) * 80 + col - 1) * 4, 4);
    return { code: c[0], fg: c[1], bg: c[2], blink: c[3] };
  };
  const key = (...codes) => (codes.length === 1 ? ex.key(1, codes[0], 0) : ex.key(2, 0, codes[1]));
  return { ex, events, text, cell, key };
}

const UP = [0, 72];
const DOWN = [0, 80];
const RIGHT = [0, 77];

test('the title screen waits for a key that is not acted on', async () => {
  const p = await program();
  p.ex.start();
  assert.equal(p.events.frames, 1);
  assert.equal(p.ex.atTitle(), 1);
  assert.equal(p.text(1), 'GLACIALIS COMPUTATOR, Version 1.1. Press any key to Continue.\n' +
               'Keys: Up/Down temperature, Right/Left wind, T °F/°C, W MPH/KPH, Esc ends.');
  const rows = p.text(0).split('\n');
  assert.equal(rows.length, 26);  // 25 rows, each ending its line
  assert.equal(rows[3].slice(18, 56), 'G L A C I A L I S  C O M P U T A T O R');
  assert.equal(rows[1][3], '┌');
  p.key(84);  // T at the title only leads on
  assert.equal(p.ex.atTitle(), 0);
  assert.equal(p.text(1), '30 °F, wind 10 MPH: feels like 16 °F');
  assert.equal(p.events.bells, 0);
  assert.deepEqual(p.cell(14, 39), { code: '6'.charCodeAt(0), fg: 14, bg: 4, blink: 0 });
});

test('keys change the readout, and a step past a limit or another key rings', async () => {
  const p = await program();
  p.ex.start();
  p.key(...RIGHT);  // an arrow at the title is used up whole
  p.key(...UP);
  p.key(...UP);
  p.key(...RIGHT);
  p.key(84);
  p.key(87);
  assert.equal(p.text(1), '0 °C, wind 18 KPH: feels like -8 °C');
  assert.equal(p.events.bells, 0);
  p.key(120);  // x
  assert.equal(p.events.bells, 1);
  for (let i = 0; i < 60; i++) p.key(...DOWN);
  assert.equal(p.text(1), '-40 °C, wind 18 KPH: feels like -59 °C');
  assert.equal(p.events.bells, 1 + 20);  // 40 steps down to -40, then 20 bells
  const frames = p.events.frames;
  p.key(...DOWN);
  assert.equal(p.events.frames, frames + 1);  // the frame after a bell changes nothing
});

test('the readout sentence is said in the language the page chose, the title in its own words', async () => {
  const p = await program();
  const languages = p.text(2).split(' ');
  assert.equal(languages[0], 'en');
  const fr = languages.indexOf('fr');
  assert.ok(fr > 0, languages.join(' '));
  p.ex.language(fr);
  p.ex.start();
  assert.match(p.text(1), /^GLACIALIS COMPUTATOR, Version 1\.1\. /);
  p.key(84);
  assert.equal(p.text(1), '30 °F, vent de 10 mi/h\u00a0: refroidissement éolien de 16 °F');
  p.key(84);
  p.key(87);
  assert.equal(p.text(1), '-1 °C, vent de 16 km/h\u00a0: refroidissement éolien de -9 °C');
  p.ex.language(0);
  assert.equal(p.text(1), '-1 °C, wind 16 KPH: feels like -9 °C');
});

test('Esc ends with status 0 on a black screen, and start begins again', async () => {
  const p = await program();
  p.ex.start();
  p.key(27);  // Esc at the title only leads on
  assert.equal(p.ex.ended(), 0);
  p.key(27);
  assert.deepEqual(p.events.ends, [0]);
  assert.equal(p.ex.ended(), 1);
  for (const [row, col] of [[1, 1], [14, 39], [25, 80]]) {
    assert.deepEqual(p.cell(row, col), { code: 32, fg: 7, bg: 0, blink: 0 });
  }
  assert.equal(p.ex.cursor(), 1 * 256 + 1);
  assert.equal(p.text(1), '');
  p.key(...UP);  // after the end keys do nothing
  assert.deepEqual(p.events.ends, [0]);
  p.ex.start();
  assert.equal(p.ex.ended(), 0);
  assert.match(p.text(1), /^GLACIALIS COMPUTATOR/);
});

test('the module hands the page the PC codes of its keys', async () => {
  const p = await program();
  const codes = new Uint8Array(p.ex.memory.buffer, p.ex.keyCodes(), 13);
  // Up, Down, Left, Right, Home, End, PgUp, PgDn, Insert, Delete; Esc, Enter, Backspace.
  assert.deepEqual(Array.from(codes), [72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 27, 13, 8]);
});
