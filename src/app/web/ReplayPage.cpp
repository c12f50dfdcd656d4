/*
 * Puts a replay bar over the browser game and exports the functions that serve it.
 * InstallReplayPage stores the app and platform in two globals, then runs a script that adds
 * members to window.waxline and starts a 250 ms timer. Those members call the exported functions
 * through ccall, and the answers come back as text held in static strings. The timer polls the
 * replay state to show or hide buttons, and hands over a replay found in the address once the page
 * is ready.
 */
#include "app/web/ReplayPage.h"

#include "app/App.h"
#include "app/native/Report.h"
#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

// Borrowed, not owned. Both objects must outlive the page's timer, which is never cancelled and
// keeps calling functions that read them.
wx::App* g_app = nullptr;
wx::WebPlatform* g_platform = nullptr;

// Guards the exported functions, which the page may call at any moment: false until the install
// has run and a first frame has been counted.
bool Started() {
    return g_app && g_platform && g_platform->FrameCount() > 0;
}

// The bar over the canvas and window.waxline's members. A replay's text reaches the game through
// a file of the page's file system, never on the stack (it may be a megabyte).
// clang-format off
EM_JS(void, wx_web_install_replay_page, (), {
    var w = window.waxline || (window.waxline = {});
    var call = function(name, type, types, args) { return Module.ccall(name, type, types || [], args || []); };
    w.lastRun = function() {
        var t = call('wx_web_last_run', 'string');
        // The C++ side sends the word "null" when there is no run; callers here test for a real
        // null.
        return t === 'null' ? null : t;
    };
    w.watchReplay = function(text, speed) {
        if (typeof text !== 'string' || text.length > 1048576) return 'replay: larger than 1048576 bytes';
        FS.writeFile('/tmp/watched.replay', text);
        return call('wx_web_watch_replay', 'string', ['string', 'number'], ['/tmp/watched.replay', speed === 2 ? 2 : 1]);
    };
    w.skipReplay = function() { call('wx_web_stop_replay', null); };
    w.replayState = function() { return JSON.parse(call('wx_web_replay_state', 'string')); };
    w.replayLink = function() {
        var t = w.lastRun();
        if (!t) return null;
        // btoa takes only characters up to 255, so the text goes through UTF-8 first: "é" becomes
        // the two bytes C3 A9. The + and / of base64 are then swapped for - and _, which fromLink
        // swaps back.
        var bytes = new TextEncoder().encode(t), s = "";
        for (var i = 0; i < bytes.length; i++) s += String.fromCharCode(bytes[i]);
        return location.href.split('#')[0] + '#replay=' + btoa(s).split('+').join('-').split('/').join('_');
    };
    var fromLink = function(hash) {
        // Three results, which the timer tells apart: null when the address holds no replay, ""
        // when it holds an unreadable one, otherwise the text.
        if (hash.indexOf('#replay=') !== 0) return null;
        var payload = hash.slice(8);
        if (!/^[A-Za-z0-9_=-]+$/.test(payload)) return "";
        try {
            var s = atob(payload.split('-').join('+').split('_').join('/'));
            var bytes = new Uint8Array(s.length);
            for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
            // With fatal set, malformed UTF-8 throws and ends as "" instead of being patched with
            // replacement characters.
            return new TextDecoder('utf-8', {fatal: true}).decode(bytes);
        } catch (e) { return ""; }
    };
    var say = function(why) { if (why) console.warn('Replay refused: ' + why); return why; };

    var bar = document.createElement('div');
    bar.id = 'replayBar';
    bar.style.cssText = 'position:fixed;left:0;right:0;bottom:12px;display:none;justify-content:center;gap:8px;' +
                        'flex-wrap:wrap;z-index:10;font:15px sans-serif';
    var button = function(label, onClick) {
        var b = document.createElement('button');
        b.textContent = label;
        b.style.cssText = 'font:inherit;padding:8px 12px;border:0;border-radius:8px;background:#fff8;color:#222';
        b.onclick = onClick;
        bar.appendChild(b);
        return b;
    };
    var watch = button('Watch replay', function() { var t = w.lastRun(); if (t) say(w.watchReplay(t, 1)); });
    var fast = button('Watch ×2', function() { var t = w.lastRun(); if (t) say(w.watchReplay(t, 2)); });
    var skip = button('Skip', function() { w.skipReplay(); });
    var save = button('Save replay', function() {
        var t = w.lastRun();
        if (!t) return;
        var a = document.createElement('a');
        a.href = URL.createObjectURL(new Blob([t], {type: 'application/json'}));
        a.download = 'waxline-replay.json';
        a.click();
        // The download reads the blob after click() returns, so the address is released only a
        // second later.
        setTimeout(function() { URL.revokeObjectURL(a.href); }, 1000);
    });
    var link = button('Copy link', function() {
        var l = w.replayLink();
        if (l && navigator.clipboard) navigator.clipboard.writeText(l).catch(function() {});
    });
    var file = document.createElement('input');
    file.type = 'file';
    file.accept = '.json,application/json';
    file.style.display = 'none';
    file.onchange = function() {
        var f = file.files[0];
        // Clearing the value lets the same file be chosen again, since an unchanged choice fires
        // no change event. The file must be taken out first, because this empties the list.
        file.value = "";
        if (!f) return;
        // Checked by size before reading, so a huge file is never loaded into memory.
        if (f.size > 1048576) { say('replay: larger than 1048576 bytes'); return; }
        f.text().then(function(t) { say(w.watchReplay(t, 1)); });
    };
    bar.appendChild(file);
    var open = button('Open replay…', function() { file.click(); });
    document.body.appendChild(bar);

    var linked = fromLink(location.hash);
    setInterval(function() {
        // Until then the linked replay stays pending and the bar keeps its hidden state.
        if (!w.ready) return;
        if (linked !== null) {
            /* Once: a reload does not play it again. */
            history.replaceState(null, "", location.href.split('#')[0]);
            say(linked === "" ? 'replay: the link is not a replay' : w.watchReplay(linked, 1));
            linked = null;
        }
        var s = w.replayState();
        bar.style.display = s.watching || s.levelOver ? 'flex' : 'none';
        // While a replay is watched only Skip shows; on an ended level everything but Skip does.
        watch.style.display = fast.style.display = save.style.display = link.style.display =
            open.style.display = s.watching ? 'none' : "";
        skip.style.display = s.watching ? "" : 'none';
    }, 250);
});
// clang-format on

}  // namespace

extern "C" {

/// The last level run's replay as text, or "null" (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* wx_web_last_run() {
    static std::string text;
    const wx::Replay* run = Started() ? g_app->LastRun() : nullptr;
    text = run ? run->ToText() : "null";
    return text.c_str();
}

/// Watches the replay in that file of the page's file system; the reason of a refusal, or "".
EMSCRIPTEN_KEEPALIVE const char* wx_web_watch_replay(const char* path, int speed) {
    static std::string error;
    // The string is static so its pointer survives the return, which means the last refusal must
    // be wiped first. Load fills it on failure; after a good load WatchReplay's answer replaces
    // it, and an empty one means accepted.
    error.clear();
    if (!Started() || !path) return "the game has not started";
    auto replay = wx::Replay::Load(path, error);
    if (replay) error = g_app->WatchReplay(std::move(*replay), speed);
    return error.c_str();
}

EMSCRIPTEN_KEEPALIVE void wx_web_stop_replay() {
    if (Started()) g_app->StopWatching();
}

/// {"watching", "ended" (how the last watched replay ended), "levelOver" (a win or fail screen)}.
EMSCRIPTEN_KEEPALIVE const char* wx_web_replay_state() {
    static std::string text;
    // A failed app reports neither watching nor an ended level, which hides the bar.
    const bool started = Started() && !g_app->Failed();
    text = nlohmann::json{{"watching", started && g_app->Watching()},
                          {"ended", g_app ? g_app->WatchedEnd() : std::string()},
                          {"levelOver", started && wx::LevelHasEnded(g_app->GetEngine().GetScene())}}
               .dump();
    return text.c_str();
}

}  // extern "C"

namespace wx {

// Call once, when the document has a body: a second call would add another bar and another timer.
void InstallReplayPage(App& app, WebPlatform& platform) {
    g_app = &app;
    g_platform = &platform;
    wx_web_install_replay_page();
}

}  // namespace wx
