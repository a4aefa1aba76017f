#!/usr/bin/env node
// bench/web/page_bench.mjs [NATIVE_BUILD [PAGE_DIR]]: the page in Debian's Chromium (headless,
// on 127.0.0.1) against the desktop program, measured in one run:
//   first frame    from navigation start to the main window's first pixels, a fresh profile
//                  each time (nothing cached), median of 5            (goal <= 1000 ms)
//   download       every file the page fetches or keeps for offline, gzip -9   (goal <= 2 MB)
//   loop           the unpaced loop (?speed=max, "&Start") of the start-up system, of five
//                  bodies and of ten: steps a second in Chromium and in
//                  the native program (bench/web/loop_timing) in turn, 3 rounds, medians;
//                  ratio = native / Chromium, the page's time per step against the desktop's
//                                                                       (goal <= 2.5)
// Needs the default (or ci) and web presets built and tests/web's npm packages (npm ci).
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzipSync } from 'node:zlib';

import { openHarness } from '../../tests/web/harness.mjs';

const source = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const nativeBuild = resolve(process.argv[2] || join(source, 'build'));
const pageDir = resolve(process.argv[3] || join(source, 'build-web/page'));
const median = (v) => {
    const s = [...v].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function files(dir) {
    const out = [];
    for (const entry of await readdir(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) out.push(...await files(path));
        else out.push(path);
    }
    return out;
}

async function download() {
    let raw = 0, packed = 0;
    const rows = [];
    for (const f of (await files(pageDir)).sort()) {
        const bytes = await readFile(f);
        const gz = gzipSync(bytes, { level: 9 }).length;
        raw += bytes.length;
        packed += gz;
        rows.push(`  ${relative(pageDir, f).padEnd(34)} ${String(bytes.length).padStart(9)} ${String(gz).padStart(9)}`);
    }
    return { raw, packed, rows };
}

async function firstFrame(h) {
    const times = [];
    for (let i = 0; i < 5; i++) {
        const context = await h.browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(h.url('index.html'));
        await page.waitForFunction(() => window.kulmera && window.kulmera.firstFrameAt > 0, { timeout: 20000 });
        times.push(await page.evaluate(() => window.kulmera.firstFrameAt));
        await context.close();
    }
    return times;
}

// Steps a second of the unpaced loop in the page, over `seconds` after a short warm-up.
async function pageLoop(h, seconds, link, dt) {
    const context = await h.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(h.url(`index.html?speed=max${link ? `#kul=${link}` : ''}`));
    await page.waitForFunction(() => window.kulmera && window.kulmera.firstFrameAt > 0);
    await sleep(200);
    await page.keyboard.down('Alt');
    await page.keyboard.press('g');
    await page.keyboard.up('Alt');
    await page.keyboard.press('s');
    await page.waitForFunction(() => window.kulmera.simulatedTime() > 0);
    const r = await page.evaluate(async (span) => {
        const k = window.kulmera;
        await new Promise((done) => setTimeout(done, 300));
        const t0 = k.simulatedTime(), w0 = performance.now();
        let frames = 0;
        const count = () => { frames++; requestAnimationFrame(count); };
        requestAnimationFrame(count);
        await new Promise((done) => setTimeout(done, span * 1000));
        return { steps: k.simulatedTime() - t0, ms: performance.now() - w0, frames };
    }, seconds);
    await context.close();
    return { rate: r.steps / dt / (r.ms / 1000), fps: r.frames / (r.ms / 1000) };
}

async function nativeLoop(seconds, file) {
    const args = [String(seconds)];
    if (file) args.push(file);
    const { stdout } = await promisify(execFile)(join(nativeBuild, 'bench/web/loop_timing'), args);
    return Number(/loop native (\d+)/.exec(stdout)[1]);
}

for (const f of [join(nativeBuild, 'bench/web/loop_timing'), join(pageDir, 'index.html')]) {
    try {
        await stat(f);
    } catch {
        console.error(`missing ${f}: build the default and the web presets first`);
        process.exit(2);
    }
}

const h = await openHarness(pageDir);
try {
    const d = await download();
    console.log('download (bytes, raw and gzip -9):');
    console.log(d.rows.join('\n'));
    console.log(`download total: ${d.raw} raw, ${d.packed} gzipped (goal <= ${2 * 1024 * 1024})`);

    const frames = await firstFrame(h);
    console.log(`first frame ms: ${frames.map((t) => t.toFixed(0)).join(' ')}; median ${median(frames).toFixed(0)} (goal <= 1000)`);

    // The start-up system (DT 1 s), one of five bodies, and ten: a star with nine bodies on
    // circular orbits of every drawing size (as bench/app/loop_bench.cpp); the clock counts DT
    // a step.
    const work = await mkdtemp(join(tmpdir(), 'kulmera-page-bench-'));
    const ten = ['1', '1e-05 1e-05', '6.67e-11', '10', 'Gwiazda', '6e+24 0 0 0 0 10 0'];
    for (let i = 1; i < 10; i++) {
        const r = 2e6 * i, a = 0.7 * i, v = Math.sqrt(6.67e-11 * 6e24 / r);
        const n = (x) => Number(x.toPrecision(6)).toString();
        ten.push(`B${i}`, `1000 ${n(r * Math.cos(a))} ${n(r * Math.sin(a))} ${n(-v * Math.sin(a))} ` +
            `${n(v * Math.cos(a))} ${[1, 5, 10, 15][i % 4]} ${i % 2}`);
    }
    await writeFile(join(work, 'dziesiec.kul'), `${ten.join('\r\n')}\r\n`, 'latin1');
    const systems = [
        ['uklad-startowy', null, null, 1],
        ['planety-wewnetrzne', join(source, 'examples/planety-wewnetrzne.kul'), null, 0],
        ['ten bodies', join(work, 'dziesiec.kul'), null, 0],
    ];
    for (const s of systems) {
        if (!s[1]) continue;
        const bytes = await readFile(s[1]);
        s[2] = bytes.toString('base64url');
        s[3] = Number(bytes.toString('latin1').split('\r\n')[0]);
    }
    for (const [name, file, link, dt] of systems) {
        const page = [], native = [], fps = [];
        for (let round = 0; round < 3; round++) {
            const p = await pageLoop(h, 2, link, dt);
            page.push(p.rate);
            fps.push(p.fps);
            native.push(await nativeLoop(2, file));
        }
        const ratio = median(native) / median(page);
        console.log(`loop ${name}: chromium ${median(page).toFixed(0)} steps/s (${median(fps).toFixed(0)} frames/s), native ${median(native).toFixed(0)} steps/s`);
        console.log(`ratio loop_chromium_vs_native (${name}): ${ratio.toFixed(2)} (goal <= 2.5)`);
    }
    await rm(work, { recursive: true, force: true });
} finally {
    await h.close();
}
