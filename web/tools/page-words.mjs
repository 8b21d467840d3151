// The page's own words, the English of each being its message id, as
// gettext's catalogue holds the program's: found in the page where they
// stand, so that po/glacialis.pot takes them beside the program's texts and
// the build gives the page the translations of these alone.
//   index.html: the text and the aria-label, aria-roledescription and
//     content attributes of each element marked data-words (its attributes
//     alone for data-words="attributes"), whitespace collapsed as the page
//     reads them back;
//   glacialis.js: each words('...') and N_('...') (a single-quoted string).
//   node web/tools/page-words.mjs pot [POT]  -- them as .pot entries, for
//     make-pot.sh, leaving out those POT (the program's) holds already
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(dirname(fileURLToPath(import.meta.url)));

// The attributes of a marked element that are words.
export const WORD_ATTRIBUTES = ['aria-label', 'aria-roledescription', 'content'];

// As the page's script reads a text back: runs of white space one space.
export const collapse = (s) => s.replace(/\s+/g, ' ').trim();

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };
const decode = (s) => s.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (all, name) => {
  if (name[0] === '#') {
    return String.fromCodePoint(name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : Number(name.slice(1)));
  }
  return ENTITIES[name] ?? all;
});

// The marked elements of the page's HTML: their words in order. A marked
// element holds text alone (the page sets it whole); the check below says
// so for one that does not.
export function htmlWords(html) {
  const found = [];
  const tag = /<([a-z][a-z0-9]*)\b([^>]*\bdata-words\b[^>]*)>/gi;
  for (let m; (m = tag.exec(html));) {
    const [, name, attributes] = m;
    for (const attribute of WORD_ATTRIBUTES) {
      const value = attributes.match(new RegExp(`\\s${attribute}="([^"]*)"`));
      if (value) found.push(collapse(decode(value[1])));
    }
    if (/\bdata-words="attributes"/.test(attributes)) continue;
    const close = html.indexOf(`</${name}>`, tag.lastIndex);
    if (close < 0) continue;  // an element with no end tag (meta) has no text
    const inner = html.slice(tag.lastIndex, close);
    if (/</.test(inner)) throw new Error(`index.html: <${name} data-words> holds an element, not text alone`);
    const text = collapse(decode(inner));
    if (text !== '') found.push(text);
  }
  return found;
}

// The marked strings of the page's script, their escapes read.
export function scriptWords(js) {
  const found = [];
  const call = /\b(?:words|N_)\('((?:[^'\\\n]|\\.)*)'/g;
  for (let m; (m = call.exec(js));) found.push(JSON.parse(`"${m[1].replace(/\\'/g, "'").replace(/"/g, '\\"')}"`));
  return found;
}

// Every text of the page, each once, with the file it stands in.
export function pageWords(root = here) {
  const seen = new Map();
  const add = (file, texts) => {
    for (const t of texts) if (!seen.has(t)) seen.set(t, file);
  };
  add('web/index.html', htmlWords(readFileSync(join(root, 'index.html'), 'utf8')));
  add('web/glacialis.js', scriptWords(readFileSync(join(root, 'glacialis.js'), 'utf8')));
  return seen;
}

// A text as a .po string: C's escapes.
const poString = (s) => `"${s.replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\n/g, '\\n').replace(/\t/g, '\\t')}"`;

// A .po file's entries: msgid to msgstr, fuzzy and untranslated ones left
// out, as the program's build leaves them out (kept with `all`, as a .pot's
// are); the header is not an entry.
export function readPo(text, { all = false } = {}) {
  const entries = new Map();
  const unquote = (line) => JSON.parse(line.trim());
  let id = null;
  let str = null;
  let fuzzy = false;
  let into = '';
  const flush = () => {
    if (id && (all || (str && !fuzzy))) entries.set(id, str);
    id = null;
    str = null;
    fuzzy = false;
    into = '';
  };
  for (const line of text.split('\n')) {
    if (line.startsWith('#,') && line.includes('fuzzy')) {
      flush();
      fuzzy = true;
    } else if (line.startsWith('msgid ')) {
      const keep = fuzzy;
      flush();
      fuzzy = keep;
      id = unquote(line.slice(6));
      into = 'id';
    } else if (line.startsWith('msgstr ')) {
      str = unquote(line.slice(7));
      into = 'str';
    } else if (line.startsWith('"')) {
      if (into === 'id') id += unquote(line);
      else if (into === 'str') str += unquote(line);
    } else if (line.trim() === '') {
      flush();
    }
  }
  flush();
  return entries;
}

if (process.argv[1] === fileURLToPath(import.meta.url) && process.argv[2] === 'pot') {
  const program = process.argv[3] ? readPo(readFileSync(process.argv[3], 'utf8'), { all: true }) : new Map();
  let out = '';
  for (const [text, file] of pageWords()) {
    if (!program.has(text)) out += `\n#: ${file}\nmsgid ${poString(text)}\nmsgstr ""\n`;
  }
  process.stdout.write(out);
}
