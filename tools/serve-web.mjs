#!/usr/bin/env node
// tools/serve-web.mjs DIR [PORT]: serves the files of DIR on 127.0.0.1 (PORT, default 8150; 0
// for any free one) and prints the page's address. Only GET and HEAD; nothing outside DIR.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.kul': 'application/octet-stream',
};

export function serve(dir, port = 8150) {
    const root = resolve(dir);
    const server = createServer(async (req, res) => {
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405, { Allow: 'GET, HEAD' }).end();
            return;
        }
        let path;
        try {
            path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
        } catch {
            res.writeHead(400).end();
            return;
        }
        if (path.endsWith('/')) path += 'index.html';
        const file = normalize(join(root, path));
        if (file !== root && !file.startsWith(root + sep)) {
            res.writeHead(403).end();
            return;
        }
        try {
            if (!(await stat(file)).isFile()) throw new Error('not a file');
            const body = await readFile(file);
            res.writeHead(200, {
                'Content-Type': types[extname(file)] || 'application/octet-stream',
                'Content-Length': body.length,
                'Cache-Control': 'no-cache',
            });
            res.end(req.method === 'HEAD' ? undefined : body);
        } catch {
            res.writeHead(404).end();
        }
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, '127.0.0.1', () => done(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [dir, port] = process.argv.slice(2);
    if (!dir) {
        console.error('usage: tools/serve-web.mjs DIR [PORT]');
        process.exit(2);
    }
    try {
        if (!(await stat(join(dir, 'index.html'))).isFile()) throw new Error();
    } catch {
        console.error(`${dir}/index.html is not there: build the page first (tools/setup web)`);
        process.exit(1);
    }
    const server = await serve(dir, port === undefined ? 8150 : Number(port));
    console.log(`Kulmera: http://127.0.0.1:${server.address().port}/`);
}
