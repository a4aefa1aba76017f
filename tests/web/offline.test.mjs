// Installable and offline: the manifest makes the page installable, and once the service
// worker has kept its files the page opens and runs with no network.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openHarness } from './harness.mjs';
import { openKulmera, pageDir, screenshot } from './kulmera_page.mjs';

let h;
before(async () => {
    h = await openHarness(pageDir());
});
after(async () => {
    await h.close();
});

test('the page can be installed: the browser finds nothing missing', async () => {
    const k = await openKulmera(h);
    const session = await k.page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await k.close();
});

test('with no network the page opens from its service worker and runs', async () => {
    const k = await openKulmera(h);
    await k.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
        }
    });
    await k.page.setOfflineMode(true);
    await k.page.reload();
    await k.page.waitForFunction(() => window.kulmera && window.kulmera.firstFrameAt > 0, { timeout: 20000 });
    assert.ok(await k.page.evaluate(() => !!navigator.serviceWorker.controller));
    await k.keys('Alt+g', 's');
    await k.waitClock(300);
    await screenshot(k.page, 'offline');
    await k.page.setOfflineMode(false);
    await k.close();
});
