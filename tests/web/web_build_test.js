// The web build in headless Chromium (scripts/test --web): serves the built folder on the loopback
// address, drives Chromium through chromedriver's WebDriver protocol and checks what a player
// would see: the start menu, which Escape does not stop, mission 1 started from it with the
// keyboard, the city, the interface and the commando on screen, the commando walking on the
// arrow keys and aiming with the locked mouse, sound on after the first key press, a changed
// setting still there after a reload, and no error (nor warning of the game or WebGL) in the console.
//   node tests/web/web_build_test.js SITE_DIR [--measure]
// --measure also reports the download size, the times to the first frame and to the menu, and the
// frames per second.
// The screenshots are kept in the system's temporary folder (brakk-web-*.png) for a look.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const site = path.resolve(process.argv[2] || '');
const measure = process.argv.includes('--measure');
const width = 1280;
const height = 720;

// ---- the static server -----------------------------------------------------------------------

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve(folder) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

// ---- WebDriver -----------------------------------------------------------------------------------

function request(port, method, route, body) {
  const data = body === undefined ? undefined : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: route,
      headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {} }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => { text += chunk; });
      res.on('end', () => {
        let parsed;
        try { parsed = JSON.parse(text); } catch (e) { reject(new Error(method + ' ' + route + ': ' + text)); return; }
        if (res.statusCode >= 400) reject(new Error(method + ' ' + route + ': ' + JSON.stringify(parsed.value)));
        else resolve(parsed.value);
      });
    });
    req.on('error', reject);
    req.setTimeout(120000, () => req.destroy(new Error(method + ' ' + route + ': no answer')));
    if (data) req.write(data);
    req.end();
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startDriver() {
  const port = await freePort();
  const driver = childProcess.spawn('/usr/bin/chromedriver', ['--port=' + port], { stdio: 'ignore' });
  for (let i = 0; i < 100; ++i) {
    try {
      const status = await request(port, 'GET', '/status');
      if (status.ready) return { port, driver };
    } catch (e) { /* not up yet */ }
    await sleep(100);
  }
  driver.kill();
  throw new Error('chromedriver did not start');
}

async function openBrowser(port, profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--window-size=' + width + ',' + height,
    // WebGL without a GPU: Chromium's software renderer, which it runs only when asked.
    '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const session = await request(port, 'POST', '/session', { capabilities: { alwaysMatch: {
    browserName: 'chrome',
    'goog:chromeOptions': { binary: '/usr/bin/chromium', args },
    'goog:loggingPrefs': { browser: 'ALL' },
  } } });
  const id = session.sessionId;
  const call = (method, route, body) => request(port, method, '/session/' + id + route, body);
  return {
    call,
    run: (script, ...args) => call('POST', '/execute/sync', { script, args }),
    log: () => call('POST', '/se/log', { type: 'browser' }),
    close: () => call('DELETE', ''),
  };
}

// ---- pictures ------------------------------------------------------------------------------------

// A PNG as rows of RGB(A) bytes (8-bit, not interlaced: what Chromium writes).
function decodePng(buffer) {
  let at = 8;
  let w = 0, h = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = w * channels;
  const pixels = Buffer.alloc(h * stride);
  for (let y = 0; y < h; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width: w, height: h, at: (x, y) => {
    const i = Math.round(y) * stride + Math.round(x) * channels;
    return { r: pixels[i] / 255, g: pixels[i + 1] / 255, b: pixels[i + 2] / 255 };
  } };
}

// The same colour tests as the desktop city screenshot.
const isSky = (c) => c.b > 0.75 && c.b > c.r + 0.15;
const isRoad = (c) => c.r < 0.4 && Math.abs(c.r - c.g) < 0.06 && Math.abs(c.g - c.b) < 0.08;
const isWhite = (c) => c.r > 0.85 && c.g > 0.85 && c.b > 0.85;
const isDark = (c) => c.r < 0.35 && c.g < 0.35 && c.b < 0.35;

// Grey (asphalt, concrete, white paint) against the commando's camouflage, vest and beret.
const isColoured = (c) => Math.max(c.r, c.g, c.b) - Math.min(c.r, c.g, c.b) > 0.06;

// Every STRIDE-th pixel of a rectangle [left, top, right, bottom], or points along a line [[x, y], [x, y]].
function rectPoints(rect, stride) {
  const out = [];
  for (let x = Math.ceil(rect[0]); x < rect[2]; x += stride)
    for (let y = Math.ceil(rect[1]); y < rect[3]; y += stride) out.push([x, y]);
  return out;
}
function linePoints(line, steps) {
  const out = [];
  for (let i = 0; i <= steps; ++i) out.push([line[0][0] + (line[1][0] - line[0][0]) * i / steps, line[0][1] + (line[1][1] - line[0][1]) * i / steps]);
  return out;
}
const inside = (shot, [x, y]) => x >= 0 && y >= 0 && x < shot.width && y < shot.height;
const share = (shot, points, test) => points.filter((p) => test(shot.at(p[0], p[1]))).length / points.length;

async function screenshot(browser, name) {
  const png = Buffer.from(await browser.call('GET', '/screenshot'), 'base64');
  fs.writeFileSync(path.join(os.tmpdir(), 'brakk-web-' + name + '.png'), png);
  return decodePng(png);
}

// ---- the checks ----------------------------------------------------------------------------------

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok: !!ok });
  console.log((ok ? 'ok     ' : 'FAILED ') + name + (detail ? ' (' + detail + ')' : ''));
}

const errors = [];
// The game's own warnings (its log lines that the page hands to console.warn: a glyph missing
// from the packed fonts, a file missing from the package) and WebGL's complaints about a call it
// refuses (an enum or a state that desktop GL has and WebGL 2 lacks).
const warnings = [];
const warns = (message) => message.includes('"warning: ') || /WebGL: |GL_INVALID_/.test(message);
async function collectLog(browser) {
  for (const entry of await browser.log()) {
    if (entry.level === 'SEVERE') errors.push(entry.message);
    else if (entry.level === 'WARNING' && warns(entry.message)) warnings.push(entry.message);
  }
}

const probeScript = 'return window.Module && Module.calledRun ? JSON.parse(Module.ccall("brakk_probe", "string", [], [])) : null;';

async function waitFor(browser, what, condition, seconds) {
  const end = Date.now() + seconds * 1000;
  let probe = null;
  while (Date.now() < end) {
    probe = await browser.run(probeScript);
    if (probe && condition(probe)) return probe;
    await sleep(200);
  }
  throw new Error('timed out waiting for ' + what + '; last state: ' + JSON.stringify(probe));
}

const inMenu = (p) => p.scene === 'Menu' && p.panels.includes('MenuPanel');
const inCity = (p) => p.player && p.playing && !p.fading;

// Every OpenAL context of the page: its Web Audio context's state and how many of its sources play.
const audioScript = 'return typeof AL === "object" && AL.contexts ? Object.values(AL.contexts).filter((c) => c).map((c) => ' +
  '({ state: c.audioCtx.state, playing: Object.values(c.sources).filter((s) => s && s.state === 0x1012).length })) : [];';

// What the browser holds in its storage for the preferences file (IDBFS's database).
const storedPreferences = `
  const done = arguments[arguments.length - 1];
  const open = indexedDB.open('/userdata');
  open.onerror = () => done(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { done(null); return; }
    const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/userdata/preferences.json');
    get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result.contents) : null);
    get.onerror = () => done(null);
  };`;

async function holdKey(browser, key, ms) {
  await browser.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
    { type: 'keyDown', value: key }, { type: 'pause', duration: ms }, { type: 'keyUp', value: key }] }] });
}

async function mouse(browser, actions) {
  await browser.call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
}

async function framesPerSecond(browser, seconds) {
  const first = await browser.run(probeScript);
  const start = Date.now();
  await sleep(seconds * 1000);
  const last = await browser.run(probeScript);
  return (last.frame - first.frame) / ((Date.now() - start) / 1000);
}

function downloadSize() {
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error('no built site in "' + site + '" (run scripts/web)');
  const server = await serve(site);
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const { port, driver } = await startDriver();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brakk-chromium-'));
  let browser = null;
  try {
    browser = await openBrowser(port, profile);
    await browser.call('POST', '/timeouts', { script: 30000 });

    // The page exactly 1280x720, whatever the headless window's frame takes.
    await browser.call('POST', '/goog/cdp/execute', { cmd: 'Emulation.setDeviceMetricsOverride',
      params: { width, height, deviceScaleFactor: 1, mobile: false } });
    // Uncaught errors with their stacks, for the report of a failed run.
    await browser.call('POST', '/goog/cdp/execute', { cmd: 'Page.addScriptToEvaluateOnNewDocument', params: { source:
      'window.addEventListener("error", (e) => { (window.brakkErrors = window.brakkErrors || []).push(e.error && e.error.stack || e.message); });' } });

    const started = Date.now();
    await browser.call('POST', '/url', { url });
    await waitFor(browser, 'the first frame', (p) => p.frame >= 1, 180);
    const firstFrameTime = (Date.now() - started) / 1000;
    const menu = await waitFor(browser, 'the start menu', inMenu, 180);
    const menuTime = (Date.now() - started) / 1000;
    check('the page runs as the web player', menu.qualityLevel.startsWith('WebGL'), menu.qualityLevel);
    const silent = await browser.run(audioScript);
    check('the audio waits for the player', silent.length === 1 && silent[0].state !== 'running', JSON.stringify(silent));

    // Return skips the menu's opening, the buttons show with Play selected.
    await holdKey(browser, '\uE007', 300);
    await waitFor(browser, 'the menu buttons', (p) => p.selected === 'PlayButton', 60);
    // Any key but Escape counts as the player's first gesture, which browsers wait for.
    const sound = await browser.run(audioScript);
    check('the first key press starts the sound, the menu\'s music playing', sound.length === 1 && sound[0].state === 'running' &&
      sound[0].playing > 0, JSON.stringify(sound));

    // A page cannot close itself: Escape in the menu, which quits the desktop game, leaves it running.
    await holdKey(browser, '\uE00C', 300);
    const escaped = await browser.run(probeScript);
    const goesOn = await waitFor(browser, 'frames after Escape', (p) => p.frame > escaped.frame + 20, 30).catch(() => null);
    check('Escape in the menu leaves the game running', goesOn && inMenu(goesOn));
    const menuShot = await screenshot(browser, 'menu');
    check('the menu shows the city beside its buttons', share(menuShot, rectPoints([width * 0.5, 0, width, height], 16), isDark) < 0.5);
    // The down arrow walks the column of buttons; a page has nothing to quit.
    const visited = [];
    for (let i = 0; i < 5; ++i) {
      await holdKey(browser, '\uE015', 300);
      const p = await waitFor(browser, 'the next button', (q) => q.selected && q.selected !== (visited[visited.length - 1] || 'PlayButton'), 10).catch(() => null);
      if (!p) break;
      visited.push(p.selected);
    }
    check('the down arrow walks the menu, which offers no Quit', visited.length >= 3 && !visited.includes('QuitApplicationButton'),
      visited.join(', '));
    for (let i = 0; i < 6 && (await browser.run(probeScript)).selected !== 'PlayButton'; ++i) {
      await holdKey(browser, '\uE013', 300);
      await sleep(300);
    }

    // With one mission open, Play goes straight into mission 1.
    await holdKey(browser, '\uE007', 300);
    const firstCity = await waitFor(browser, 'mission 1', (p) => p.scene === 'Level' && p.player, 120);
    const city = await waitFor(browser, 'control of the commando', (p) => inCity(p) && p.hud.health && p.hud.score && p.player.onScreen, 60);
    check('Play starts mission 1', city.mission === 1 && city.panels.includes('GamePanel') && !city.panels.includes('MenuPanel'),
      'mission ' + city.mission + ', ' + city.panels.join(' '));

    const shot = await screenshot(browser, 'mission');
    check('the screenshot fills the window', shot.width === width && shot.height === height, shot.width + 'x' + shot.height);
    const W = shot.width, H = shot.height;
    // Between the facades above the street: the HUD's corners are left out.
    check('sky above the street', share(shot, rectPoints([W * 0.4, H * 0.12, W * 0.6, H * 0.3], 8), isSky) > 0.1);
    check('road at the bottom of the street', isRoad(shot.at(W / 2, H * 320 / 360)));
    check('facades hide the sky at both sides', !isSky(shot.at(W * 30 / 640, H * 60 / 360)) && !isSky(shot.at(W * 610 / 640, H * 200 / 360)));
    const body = linePoints(city.player.onScreen, 12).filter((p) => inside(shot, p));
    check('the commando shows where the camera sees him', body.length > 6 && share(shot, body, isColoured) > 0.6,
      JSON.stringify(city.player.onScreen));
    const health = city.hud.health;
    check('the health bar shows full', share(shot, rectPoints([health[0] + 4, health[1] + 2, health[2] - 4, health[3] - 2], 2), isWhite) > 0.8,
      JSON.stringify(health));
    const score = rectPoints(city.hud.score, 1).filter((p) => inside(shot, p));
    check('the score shows in white figures on the dark', share(shot, score, isWhite) > 0.01 && share(shot, score, isDark) > 0.3,
      JSON.stringify(city.hud.score));

    const before = city.player;
    await holdKey(browser, '\uE013', 1500);  // arrow up
    const walked = (await browser.run(probeScript)).player;
    const distance = Math.hypot(walked.position[0] - before.position[0], walked.position[2] - before.position[2]);
    check('the up arrow walks the commando forward', distance > 3, distance.toFixed(2) + ' m');
    await holdKey(browser, '\uE012', 700);  // arrow left
    const left = (await browser.run(probeScript)).player;
    const turn = Math.abs(((left.yaw - walked.yaw + 540) % 360) - 180);
    const aside = Math.hypot(left.position[0] - walked.position[0], left.position[2] - walked.position[2]);
    check('the left arrow moves or turns it', aside > 1 || turn > 20, aside.toFixed(2) + ' m, ' + turn.toFixed(1) + ' degrees');

    // The mouse aims: a click in the street locks the pointer to the game, and moving it turns the commando.
    await mouse(browser, [{ type: 'pointerMove', x: width / 2, y: height / 2, duration: 0 },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 300 }, { type: 'pointerUp', button: 0 }]);
    let locked = 'null';
    for (let i = 0; i < 20 && locked === 'null'; ++i) {
      await sleep(200);
      locked = await browser.run('return String(document.pointerLockElement && document.pointerLockElement.id);');
    }
    check('a click in the mission locks the pointer to the game', locked === 'canvas', locked);
    const aiming = await browser.run(probeScript);
    await mouse(browser, [{ type: 'pointerMove', x: width / 2 + 200, y: height / 2, duration: 600 }]);
    const aimed = await waitFor(browser, 'frames after the mouse moved', (p) => p.frame > aiming.frame + 10, 30);
    const swing = Math.abs(((aimed.player.yaw - aiming.player.yaw + 540) % 360) - 180);
    check('moving the mouse turns the commando', swing > 10, swing.toFixed(1) + ' degrees');

    const fps = measure ? await framesPerSecond(browser, 10) : 0;

    const wanted = city.quality === 'Good' ? 'Fast' : 'Good';
    check('the quality setting changes', await browser.run('return Module.ccall("brakk_set_quality", "number", ["string"], [arguments[0]]);', wanted) === 1);
    let stored = null;
    for (let i = 0; i < 50 && !(stored && stored.includes('Quality ' + wanted)); ++i) {
      stored = await browser.call('POST', '/execute/async', { script: storedPreferences, args: [] });
      await sleep(100);
    }
    check('the browser storage holds the changed setting', stored && stored.includes('Quality ' + wanted));

    await browser.call('POST', '/refresh', {});
    const again = await waitFor(browser, 'the menu after the reload', inMenu, 180);
    check('the setting survives a reload', again.quality === wanted && again.qualityLevel === 'WebGL' + wanted,
      again.quality + ' / ' + again.qualityLevel);
    // Good and finer draw the scene multisampled and resolve it into the page's picture.
    await waitFor(browser, 'frames at that quality', (p) => p.frame > again.frame + 10, 30);
    const finer = await screenshot(browser, 'menu-' + wanted.toLowerCase());
    check('the menu still shows the city at that quality', share(finer, rectPoints([width * 0.5, 0, width, height], 16), isDark) < 0.5);

    await collectLog(browser);
    check('no error in the browser console', errors.length === 0, errors.slice(0, 5).join(' | '));

    // A full storage quota: the browser refuses to store anything more.
    await browser.run('IDBObjectStore.prototype.put = function () { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };');
    const third = wanted === 'Fast' ? 'Good' : 'Fast';
    check('the quality setting changes with the storage full', await browser.run('return Module.ccall("brakk_set_quality", "number", ["string"], [arguments[0]]);', third) === 1);
    const onward = await waitFor(browser, 'frames after the refused save', (p) => p.frame > again.frame + 60, 60);
    check('the game goes on with the setting in memory', onward.quality === third && onward.qualityLevel === 'WebGL' + third,
      onward.quality + ' / ' + onward.qualityLevel);
    await collectLog(browser);
    const refusals = errors.filter((message) => message.includes('QuotaExceededError'));
    const others = errors.filter((message) => !message.includes('QuotaExceededError'));
    check('the refused save is one error in the console', refusals.length === 1, refusals.join(' | '));
    check('and nothing else is', others.length === 0, others.slice(0, 5).join(' | '));
    check('no warning from the game or WebGL in the console', warnings.length === 0, warnings.slice(0, 5).join(' | '));

    if (measure) {
      const size = downloadSize();
      console.log('measure: download ' + (size.packed / 1048576).toFixed(2) + ' MiB gzip -9 (' + (size.raw / 1048576).toFixed(2) + ' MiB raw)');
      console.log('measure: the first frame after ' + firstFrameTime.toFixed(1) + ' s, the start menu after ' + menuTime.toFixed(1) +
        ' s (at frame ' + menu.frame + '); mission 1 up at frame ' + firstCity.frame);
      console.log('measure: ' + fps.toFixed(1) + ' frames per second at ' + width + 'x' + height + ' in headless Chromium');
    }
  } catch (e) {
    check('the run finished', false, e.message);
    if (browser) {
      try {
        await collectLog(browser);
        for (const stack of (await browser.run('return window.brakkErrors || [];'))) errors.push(stack);
      } catch (ignored) { /* the browser is gone */ }
      for (const line of errors) console.log('console: ' + line);
    }
  } finally {
    if (browser) await browser.close().catch(() => {});
    driver.kill();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log((results.length - failed) + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
