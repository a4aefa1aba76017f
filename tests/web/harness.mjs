// harness.mjs - what every browser test shares: the page served on 127.0.0.1 and Debian's
// Chromium, headless, driven by puppeteer-core.
//
//   const h = await openHarness(pageDir);   // serves pageDir, starts the browser
//   const page = await h.newPage();         // a tab on the served page's origin
//   ... await page.goto(h.url('index.html')) ...
//   await h.close();
//
// The browser is found on PATH (chromium, chromium-browser) or named by KULMERA_CHROMIUM. It
// starts with a new empty profile and without the background traffic that a machine with no
// network would refuse; the sandbox is turned off only when the tests run as root, where
// Chromium will not start with it.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { accessSync, constants } from 'node:fs';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/serve-web.mjs';

export function findChromium() {
    const named = process.env.KULMERA_CHROMIUM;
    if (named) return named;
    for (const dir of (process.env.PATH || '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    throw new Error('Chromium is not on PATH (Debian package chromium), nor KULMERA_CHROMIUM');
}

export async function openHarness(pageDir) {
    const server = await serve(pageDir, 0);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = await mkdtemp(join(tmpdir(), 'kulmera-chromium-'));
    const args = [
        '--headless=new',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: findChromium(),
        headless: true,
        args,
        defaultViewport: { width: 1280, height: 800 },
    });
    return {
        origin,
        browser,
        url: (path = '') => `${origin}/${path}`,
        newPage: () => browser.newPage(),
        async close() {
            await browser.close();
            await new Promise((done) => server.close(done));
            await rm(profile, { recursive: true, force: true });
        },
    };
}
