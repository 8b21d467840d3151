// The page's words as the catalogue takes them: found in the page's HTML
// and script as the page reads them back, and read from a .po as the
// program's build reads it (fuzzy and untranslated entries left out).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { htmlWords, readPo, scriptWords } from '../tools/page-words.mjs';

test('marked elements give their text and their word attributes, white space collapsed', () => {
  const html = `<title data-words>Glacialis:
      wind  chill</title>
    <meta name="description" data-words content="A &amp; B">
    <button data-key="up" data-words="attributes" aria-label="Up">&#8593;</button>
    <p>not marked</p>
    <canvas data-words aria-roledescription="text screen" aria-label="It&#39;s"></canvas>`;
  assert.deepEqual(htmlWords(html), ['Glacialis: wind chill', 'A & B', 'Up', "It's", 'text screen']);
  assert.throws(() => htmlWords('<p data-words>a <b>b</b></p>'), /holds an element/);
});

test("the script's words('...') and N_('...'), their escapes read", () => {
  const js = "x(words('That key does nothing here.')); const a = N_('It\\'s \\u00a0: %1'); words(name);";
  assert.deepEqual(scriptWords(js), ['That key does nothing here.', "It's \u00a0: %1"]);
});

test('a .po: continued lines joined, the header, fuzzy and untranslated entries left out', () => {
  const po = `msgid ""
msgstr ""
"Language: fr\\n"

msgid "Up"
msgstr "Haut"

#, fuzzy
msgid "Down"
msgstr "Bas"

msgid "Left"
msgstr ""

msgid ""
"A long "
"text \\"quoted\\""
msgstr "Un long "
"texte"
`;
  assert.deepEqual([...readPo(po)], [['Up', 'Haut'], ['A long text "quoted"', 'Un long texte']]);
  assert.deepEqual([...readPo(po, { all: true }).keys()], ['Up', 'Down', 'Left', 'A long text "quoted"']);
});
