// The band view's page: shows the state the program sends over a live stream (server-sent
// events) and keeps the reader's choices (light or dark, text size) in the browser.
"use strict";

(function () {
  const key = new URLSearchParams(location.search).get("key") || "";
  const $ = (id) => document.getElementById(id);
  // The page's own words in the reader's language, as the server wrote them into the page.
  const say = document.body.dataset;
  const scales = [0.6, 0.7, 0.8, 0.9, 1, 1.12, 1.25, 1.4, 1.6, 1.8];
  const storage = {
    get(name) { try { return localStorage.getItem("kantiro-band-" + name); } catch (e) { return null; } },
    set(name, value) { try { localStorage.setItem("kantiro-band-" + name, value); } catch (e) { /* private mode */ } },
  };

  // --- The reader's choices -------------------------------------------------------------
  let theme = storage.get("theme") === "light" ? "light" : "dark";
  let scaleIndex = scales.indexOf(Number(storage.get("scale")));
  // The reader's instrument: its chords come with every state; an unknown one reads concert pitch.
  const instruments = Array.from($("instrument").options, (option) => option.value);
  let instrument = instruments.includes(storage.get("instrument")) ? storage.get("instrument") : "concert";
  let showingSet = false;
  if (scaleIndex < 0) scaleIndex = scales.indexOf(1);

  function applyChoices() {
    document.documentElement.dataset.theme = theme;
    document.documentElement.style.setProperty("--scale", String(scales[scaleIndex]));
    $("theme").textContent = theme === "dark" ? say.light : say.dark;
    $("smaller").disabled = scaleIndex === 0;
    $("larger").disabled = scaleIndex === scales.length - 1;
    placeChords();
  }
  $("theme").addEventListener("click", () => {
    theme = theme === "dark" ? "light" : "dark";
    storage.set("theme", theme);
    applyChoices();
  });
  $("smaller").addEventListener("click", () => {
    scaleIndex = Math.max(0, scaleIndex - 1);
    storage.set("scale", String(scales[scaleIndex]));
    applyChoices();
  });
  $("instrument").addEventListener("change", () => {
    instrument = instruments.includes($("instrument").value) ? $("instrument").value : "concert";
    storage.set("instrument", instrument);
    if (state) render(state);
  });
  $("overview").addEventListener("click", () => {
    showingSet = !showingSet;
    if (state) render(state);
  });
  $("larger").addEventListener("click", () => {
    scaleIndex = Math.min(scales.length - 1, scaleIndex + 1);
    storage.set("scale", String(scales[scaleIndex]));
    applyChoices();
  });

  // The chords of a line for the reader's instrument (the program sends each one's chords).
  function chordsFor(line) {
    if (instrument !== "concert" && line.for && Array.isArray(line.for[instrument])) return line.for[instrument];
    return line.chords;
  }

  // --- A line with its chords over their characters ---------------------------------------
  // The words flow and wrap as text; each chord hangs over the character at its column.
  function renderLine(element, line, withChords) {
    element.replaceChildren();
    element.classList.toggle("interlude", !!(line && line.interlude));
    if (!line) return;
    if (line.interlude) {
      let text = "";
      for (const chord of chordsFor(line)) {
        if (text.length > 0 && text.length + 1 > chord.at) text += " ";
        text += " ".repeat(Math.max(0, chord.at - text.length)) + chord.name;
      }
      element.textContent = text.trimStart();
      return;
    }
    const chords = withChords ? chordsFor(line) : [];
    let sung = line.sung;
    const last = chords.length ? chords[chords.length - 1].at : -1;
    if (sung.length <= last) sung += " ".repeat(last + 1 - sung.length);
    // Each chord hangs on the one character at its column: an inline box of one character
    // never breaks across rows, so the chord stays over it wherever the line wraps.
    let from = 0;
    for (const chord of chords) {
      if (chord.at < from) continue;
      element.append(sung.slice(from, chord.at));
      const character = sung.slice(chord.at).match(/^(?:[\s\S][\u0300-\u036f]*)/u)[0];
      const anchor = document.createElement("span");
      anchor.className = "k";
      const name = document.createElement("span");
      name.className = "c";
      name.textContent = chord.name;
      anchor.append(name, character);
      element.append(anchor);
      from = chord.at + character.length;
    }
    element.append(sung.slice(from));
  }

  // Two chords over narrow syllables would touch: a chord moves right until a space is left
  // after the one before it in the same row, as on the stage view.
  function placeChords() {
    let prevRight = -Infinity, prevTop = NaN;
    for (const chord of $("current").querySelectorAll(".c")) {
      chord.style.transform = "";
      const box = chord.getBoundingClientRect();
      const gap = parseFloat(getComputedStyle(chord).fontSize) * 0.3;
      if (Math.abs(box.top - prevTop) < 2 && box.left < prevRight + gap) {
        const shift = prevRight + gap - box.left;
        chord.style.transform = "translateX(" + shift + "px)";
        prevRight = box.right + shift;
      } else {
        prevRight = box.right;
      }
      prevTop = box.top;
    }
  }
  window.addEventListener("resize", placeChords);

  // --- The state ----------------------------------------------------------------------------
  let state = null;
  let received = 0;  // performance.now() when the state came

  function lengthText(ms) {
    const seconds = Math.max(0, Math.floor(ms / 1000));
    const h = Math.floor(seconds / 3600), m = Math.floor((seconds % 3600) / 60), s = seconds % 60;
    const two = (n) => String(n).padStart(2, "0");
    return h > 0 ? h + ":" + two(m) + ":" + two(s) : m + ":" + two(s);
  }

  function render(next) {
    state = next;
    received = performance.now();
    const body = document.body;
    body.classList.toggle("chords", !!state.hasChords);
    body.classList.toggle("headings", !!state.hasHeadings);
    document.title = state.title ? say.pageTitle + " – " + state.title : say.pageTitle;
    $("title").textContent = state.title || "";
    $("key").hidden = !state.key;
    $("key").textContent = state.key || "";
    $("instrument").value = instrument;
    renderSet(state.set || []);

    const message = state.message || "";
    $("message").hidden = message === "";
    $("message").textContent = message;
    $("lines").hidden = message !== "";

    const counting = state.countIn > 0;
    $("lines").classList.toggle("counting", counting);
    $("countin").hidden = !counting;
    $("countin").textContent = counting ? String(state.countIn) : "";
    $("heading").textContent = state.line && !counting ? state.line.heading : "";
    renderLine($("current"), state.line, !counting);
    renderLine($("next"), state.next, false);
    placeChords();

    $("nexttitle").hidden = !state.nextTitle;
    $("nexttitle").textContent = state.nextTitle ? say.nextTitle + state.nextTitle : "";
    $("notice").hidden = !state.notice;
    $("notice").textContent = state.notice || "";
    $("remote").hidden = !state.remote;
    $("play").disabled = !!state.playing;
    $("stop").disabled = !state.playing;
    showProgress();
  }

  // The set overview: one tap away from the lines, the current song marked.
  function renderSet(entries) {
    $("overview").textContent = showingSet ? say.lyrics : say.setList;
    $("set").hidden = !showingSet;
    $("stage").hidden = showingSet;
    $("noset").hidden = entries.length > 0;
    const list = $("setlist");
    list.replaceChildren();
    for (const entry of entries) {
      const item = document.createElement("li");
      item.classList.toggle("current", !!entry.current);
      item.textContent = entry.title;
      if (entry.key) {
        const key = document.createElement("span");
        key.className = "songkey";
        key.textContent = entry.key;
        item.prepend(key);
      }
      list.append(item);
    }
    const current = list.querySelector(".current");
    if (current && showingSet) current.scrollIntoView({ block: "nearest" });
  }

  // Between two states (one a second while playing) the bar moves on by the page's own clock.
  function showProgress() {
    if (!state) return;
    const length = state.length || 0;
    let at = state.elapsed || 0;
    // Without the connection the page cannot know whether the song still plays: its clock waits.
    if (state.playing && live) at = Math.min(length, at + (performance.now() - received));
    $("fill").style.width = length > 0 ? (100 * at / length).toFixed(2) + "%" : "0";
    $("elapsed").textContent = lengthText(at);
    $("remaining").textContent = "-" + lengthText(Math.ceil(Math.max(0, length - at) / 1000) * 1000);
  }
  setInterval(showProgress, 250);

  // --- The live connection ------------------------------------------------------------------
  let source = null;
  let lastHeard = 0;
  let retry = null;
  let live = false;
  let refused = false;

  function heard() {
    lastHeard = performance.now();
    live = true;
    $("connection").hidden = true;
  }

  function lost(text) {
    if (live && state && state.playing) {
      // The bar stays where the song was last known to be.
      state.elapsed = Math.min(state.length || 0, (state.elapsed || 0) + (performance.now() - received));
      received = performance.now();
    }
    live = false;
    $("connection").textContent = text;
    $("connection").hidden = false;
  }

  // The key is no longer valid (a new one was made): said once, and no more attempts.
  function refuse() {
    refused = true;
    clearTimeout(retry);
    if (source) source.close();
    source = null;
    lost(say.refused);
  }

  function connect() {
    if (refused) return;
    clearTimeout(retry);
    if (source) source.close();
    source = new EventSource("events?key=" + encodeURIComponent(key));
    lastHeard = performance.now();
    source.onopen = heard;
    source.onmessage = (event) => {
      heard();
      try { render(JSON.parse(event.data)); } catch (e) { /* a broken message: the next one comes */ }
    };
    source.addEventListener("beat", heard);
    source.onerror = () => {
      lost(say.lost);
      if (source.readyState === EventSource.CLOSED) later();
    };
  }

  // The browser gave up (the program was gone, or it refused the key): try again, and say so
  // when the key is no longer valid.
  function later() {
    clearTimeout(retry);
    retry = setTimeout(() => {
      fetch("./?key=" + encodeURIComponent(key), { method: "HEAD", cache: "no-store" })
        .then((response) => {
          if (response.status === 403) refuse();
          else if (response.ok) connect();
          else later();
        })
        .catch(() => later());
    }, 2000);
  }

  // A stream that has said nothing for several heartbeats is dead even if the browser has not
  // noticed (a phone that slept, a network that changed).
  setInterval(() => {
    if (source && !refused && performance.now() - lastHeard > 6000) {
      lost(say.lost);
      connect();
    }
  }, 1000);

  // --- Remote buttons -----------------------------------------------------------------------
  for (const button of document.querySelectorAll("#remote button")) {
    button.addEventListener("click", () => {
      fetch("command?key=" + encodeURIComponent(key), { method: "POST", body: button.dataset.command, cache: "no-store" })
        .catch(() => lost(say.lost));
    });
  }

  applyChoices();
  connect();
})();
