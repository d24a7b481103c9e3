// Builds the SCORM 1.2 package of the lab, OUT/elektr-scorm.zip: the self-contained page (built
// before by web/build.mjs into OUT/elektr.html) with the package's settings inside, and its
// imsmanifest.xml (one SCO). A theme (and task) fixed makes the package one lab; the theme and
// task are checked by the core as the page's address is.
// Usage: node web/paket.mjs CORE OUT [--theme CODE] [--task K] [--pass PERCENT]
//        node web/paket.mjs --check [OPTIONS]   (the options alone, before anything is built)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const IMYA = 'tools/build-web.sh';
function Otkaz(tekst) {
  console.error(`${IMYA}: ${tekst}`);
  process.exit(2);
}

const proverka = process.argv[2] === '--check';
const [core, out, ...opcii] = proverka ? [null, null, ...process.argv.slice(3)] : process.argv.slice(2);
if (!proverka && (!core || !out))
  Otkaz('usage: node web/paket.mjs CORE_BUILD_DIR OUT_DIR [--theme CODE] [--task K] [--pass PERCENT]');
const o = {};
for (let i = 0; i < opcii.length; i += 2) {
  const [k, v] = [opcii[i], opcii[i + 1]];
  if (!['--theme', '--task', '--pass'].includes(k) || v === undefined) Otkaz(`unknown package option: ${k}`);
  o[k.slice(2)] = v;
}
const celoe = (v, imya, ot, doo) => {
  if (v === undefined) return null;
  if (!/^[0-9]+$/.test(v) || Number(v) < ot || Number(v) > doo) Otkaz(`--scorm-${imya} ${v}: a whole number ${ot}..${doo} is needed`);
  return Number(v);
};
const prohodnoi = celoe(o.pass, 'pass', 0, 100) ?? 100;
if (o.task !== undefined && o.theme === undefined) Otkaz('--scorm-task needs --scorm-theme');
if (proverka) process.exit(0);

// The core as the page has it (its loader asks only that it runs in a window), imported as the ES
// module it is (a .js file that node before 20.19 would not take for one).
globalThis.window ??= globalThis;
const kod = fs.readFileSync(path.join(core, 'elektr-core-single.js'), 'utf8');
const yadro = await (await import(`data:text/javascript;base64,${Buffer.from(kod).toString('base64')}`)).default({});
const temy = JSON.parse(yadro.WebLab.Temy());
let tema = null, zadanie = null;
if (o.theme !== undefined) {
  const laba = new yadro.WebLab();
  const r = JSON.parse(laba.PrimenitAdres(`theme=${encodeURIComponent(o.theme)}&variant=1` +
    (o.task !== undefined ? `&task=${encodeURIComponent(o.task)}` : '')));
  laba.delete();
  if (r.oshibka) Otkaz(`--scorm-theme ${o.theme}${o.task !== undefined ? ` --scorm-task ${o.task}` : ''}: ${r.oshibka}`);
  tema = temy.find((t) => t.imya === o.theme);
  zadanie = o.task !== undefined ? Number(o.task) : null;
}

const X = (s) => String(s).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const zagolovok = tema
  ? `Электротехника: ${tema.zagolovok}${zadanie !== null ? `, задание ${zadanie}` : ''}`
  : 'Электротехника: лабораторные работы';
const opisanie = (tema ? 'Лабораторная работа' : 'Лабораторные работы по электротехнике') +
  `: зачтено при ${prohodnoi} % верных ответов.`;
const id = ['org.elektrlab.Elektr', tema?.imya, zadanie].filter((x) => x !== null && x !== undefined).join('.');

const manifest = `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${X(id)}" version="1.0"
  xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
  xmlns:imsmd="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
    <imsmd:lom>
      <imsmd:general>
        <imsmd:title><imsmd:langstring xml:lang="ru">${X(zagolovok)}</imsmd:langstring></imsmd:title>
        <imsmd:language>ru</imsmd:language>
        <imsmd:description><imsmd:langstring xml:lang="ru">${X(opisanie)}</imsmd:langstring></imsmd:description>
      </imsmd:general>
    </imsmd:lom>
  </metadata>
  <organizations default="elektr">
    <organization identifier="elektr">
      <title>${X(zagolovok)}</title>
      <item identifier="elektr-laba" identifierref="elektr-stranica" isvisible="true">
        <title>${X(zagolovok)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="elektr-stranica" type="webcontent" adlcp:scormtype="sco" href="elektr.html">
      <file href="elektr.html"/>
    </resource>
  </resources>
</manifest>
`;

// The page with the package's settings before its script.
const stranica = fs.readFileSync(path.join(out, 'elektr.html'), 'utf8');
const body = stranica.indexOf('<body>\n');
if (body < 0) Otkaz(`${path.join(out, 'elektr.html')} is not the page web/build.mjs writes`);
const nastroiki = JSON.stringify({ tema: tema?.imya ?? null, zadanie, prohodnoi });
const paket = stranica.slice(0, body + 7) +
  `<script type="application/json" id="elektr-paket">${nastroiki}</script>\n` + stranica.slice(body + 7);

// Written in a folder of its own, zipped, then put in place whole.
const papka = fs.mkdtempSync(path.join(out, '.scorm-'));
try {
  fs.writeFileSync(path.join(papka, 'imsmanifest.xml'), manifest);
  fs.writeFileSync(path.join(papka, 'elektr.html'), paket);
  execFileSync('zip', ['-q', '-X', '-9', 'paket.zip', 'imsmanifest.xml', 'elektr.html'], { cwd: papka, stdio: 'inherit' });
  fs.renameSync(path.join(papka, 'paket.zip'), path.join(out, 'elektr-scorm.zip'));
} finally {
  fs.rmSync(papka, { recursive: true, force: true });
}
console.log(path.join(out, 'elektr-scorm.zip'));
