// Builds the page from the core's WebAssembly (built by emcmake cmake into CORE) into OUT:
//   OUT/site/       a folder any static web server can serve (index.html, script, .wasm, fonts,
//                   the Zadan/ and Teoriya/ texts beside them)
//   OUT/elektr.html one file with everything inside, that works opened straight from the disk
// Usage: node web/build.mjs CORE OUT [FONTS]   (FONTS: the folder of the Liberation Sans .ttf files)
import * as esbuild from 'esbuild';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(web);
const [core, out, fonts = '/usr/share/fonts/truetype/liberation'] = process.argv.slice(2);
if (!core || !out) {
  console.error('usage: node web/build.mjs CORE_BUILD_DIR OUT_DIR [FONTS_DIR]');
  process.exit(2);
}

const FACES = [
  { file: 'LiberationSans-Regular.ttf', weight: 'normal', style: 'normal' },
  { file: 'LiberationSans-Bold.ttf', weight: 'bold', style: 'normal' },
  { file: 'LiberationSans-Italic.ttf', weight: 'normal', style: 'italic' },
  { file: 'LiberationSans-BoldItalic.ttf', weight: 'bold', style: 'italic' },
];
const FONT_NOTE =
  '/* Liberation Sans: (C) 2007 Red Hat, Inc., GNU GPL v2 with the font exception (a document that\n' +
  '   embeds the font is not by that covered by the GPL); see fonts-liberation\'s copyright file. */\n';

// The texts the program reads, by their paths: a page that is UTF-8 as its text, any other file as
// its bytes, one character a byte (task files are mostly ASCII: either way is the smallest).
function Texts() {
  const t = {};
  for (const dir of ['Zadan', 'Teoriya'])
    for (const f of fs.readdirSync(path.join(root, dir)).sort()) {
      const b = fs.readFileSync(path.join(root, dir, f));
      const tekst = b.toString('utf8');
      t[`${dir}/${f}`] = f.endsWith('.html') && Buffer.from(tekst, 'utf8').equals(b) ? { tekst } : { baity: b.toString('latin1') };
    }
  return t;
}

function FontFaces(url) {
  return FONT_NOTE + FACES.map((f) =>
    `@font-face { font-family: "Elektr Sans"; font-weight: ${f.weight}; font-style: ${f.style}; ` +
    `src: url(${url(f)}) format("truetype"); }`).join('\n') + '\n';
}

async function Bundle(coreModule, dannye) {
  const virtual = {
    name: 'elektr',
    setup(b) {
      b.onResolve({ filter: /^elektr:yadro$/ }, () => ({ path: path.resolve(coreModule) }));
      b.onResolve({ filter: /^elektr:dannye$/ }, () => ({ path: 'dannye', namespace: 'elektr' }));
      b.onLoad({ filter: /.*/, namespace: 'elektr' }, () => ({
        contents: `export const dannye = ${dannye ? JSON.stringify(dannye) : 'null'};`,
        loader: 'js',
      }));
    },
  };
  const r = await esbuild.build({
    entryPoints: [path.join(web, 'src/main.ts')],
    bundle: true,
    format: 'iife',
    target: 'es2020',
    minify: true,
    write: false,
    legalComments: 'none',
    charset: 'utf8', // the page is UTF-8: its Russian texts as they are, not escaped
    logLevel: 'warning',
    // The loader asks for its own address only to find the .wasm, which the page locates itself.
    logOverride: { 'empty-import-meta': 'silent' },
    plugins: [virtual],
  });
  return r.outputFiles[0].text;
}

// The program's icon, inside the page (a browser asks for one, and a served folder has none).
const ICON = `data:image/svg+xml;base64,${fs.readFileSync(path.join(root, 'packaging/org.elektrlab.Elektr.svg')).toString('base64')}`;

function Page({ style, head, body }) {
  return `<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<title>Электротехника: лабораторные работы</title>
<link rel="icon" href="${ICON}">
${head}<style>${style}</style>
</head>
<body>
<div id="ekran"></div>
<noscript>Для лабораторной работы нужен JavaScript.</noscript>
${body}</body>
</html>
`;
}

const css = fs.readFileSync(path.join(web, 'src/styles.css'), 'utf8');
fs.mkdirSync(out, { recursive: true });

// The served folder.
const site = path.join(out, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(path.join(site, 'fonts'), { recursive: true });
for (const dir of ['Zadan', 'Teoriya']) fs.cpSync(path.join(root, dir), path.join(site, dir), { recursive: true });
for (const f of FACES) fs.copyFileSync(path.join(fonts, f.file), path.join(site, 'fonts', f.file));
const copyright = '/usr/share/doc/fonts-liberation/copyright';
if (fs.existsSync(copyright)) fs.copyFileSync(copyright, path.join(site, 'fonts', 'COPYRIGHT'));
fs.copyFileSync(path.join(core, 'elektr-core.wasm'), path.join(site, 'elektr-core.wasm'));
fs.writeFileSync(path.join(site, 'elektr.css'), FontFaces((f) => `"fonts/${f.file}"`) + css);
fs.writeFileSync(path.join(site, 'elektr.js'), await Bundle(path.join(core, 'elektr-core.js'), null));
fs.writeFileSync(path.join(site, 'index.html'), Page({
  style: '',
  head: '<link rel="stylesheet" href="elektr.css">\n',
  body: '<script src="elektr.js"></script>\n',
}).replace('<style></style>\n', ''));

// The single file: script with its WebAssembly, texts and fonts inside.
const fontCss = FontFaces((f) => `"data:font/ttf;base64,${fs.readFileSync(path.join(fonts, f.file)).toString('base64')}"`);
// Nothing in the script may end the element it stands in.
const script = (await Bundle(path.join(core, 'elektr-core-single.js'), Texts())).replace(/<\/(script)/gi, '<\\/$1');
fs.writeFileSync(path.join(out, 'elektr.html'), Page({ style: fontCss + css, head: '', body: `<script>${script}</script>\n` }));

const size = (p) => fs.statSync(p).size;
const sizes = {
  script: size(path.join(site, 'elektr.js')),
  wasm: size(path.join(site, 'elektr-core.wasm')),
  single: size(path.join(out, 'elektr.html')),
  fonts: FACES.reduce((s, f) => s + size(path.join(fonts, f.file)), 0),
};
fs.writeFileSync(path.join(out, 'sizes.json'), JSON.stringify(sizes, null, 2) + '\n');
console.log(path.join(site, 'index.html'));
console.log(path.join(out, 'elektr.html'));
