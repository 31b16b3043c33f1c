/*
 * Builds JavaScript source as strings; nothing here runs it, the view does. Some strings are
 * finished calls, while offsetTopFunction() gives a bare function that the view pastes into the
 * body handed to withElement(). The night and first-frame scripts keep their state on `window`, so
 * whatever reads it later, wholeLayoutCall() included, must run in the same script world.
 */
#include "webview/documentscripts.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace lumora::documentscripts {

// Walks the tree from the children of the root, so the root's own tag is not in the result, and
// gives null for a document without a root. An attribute value such as top10 stays bare, "a b"
// gets quotes, and an empty value leaves just the name. VOID elements return before their children
// and end tag. In the head only elements are counted: one element adds no line break, two add one
// between them and one after the last.
QString serializeDocument() {
    return uR"JS((function () {
  var VOID = /^(AREA|BASE|BASEFONT|BGSOUND|BR|COL|EMBED|FRAME|HR|IMG|INPUT|KEYGEN|LINK|META|PARAM|SOURCE|TRACK|WBR)$/;
  var RAW = /^(SCRIPT|STYLE|XMP|IFRAME|NOEMBED|NOFRAMES|NOSCRIPT|PLAINTEXT)$/;
  function text(s) {
    return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
            .replace(/\u00a0/g, '&nbsp;').replace(/\r\n|\r|\n/g, '\r\n');
  }
  function value(s) {
    if (/^[A-Za-z0-9_-]+$/.test(s)) return s;
    return '"' + s.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/\u00a0/g, '&nbsp;') + '"';
  }
  function tag(e) {
    return e.namespaceURI === 'http://www.w3.org/1999/xhtml' ? e.tagName.toUpperCase() : e.tagName;
  }
  function node(n, out, raw) {
    if (n.nodeType === 1) element(n, out);
    else if (n.nodeType === 3) out.push(raw ? n.data : text(n.data));
    else if (n.nodeType === 8) out.push('<!--' + n.data + '-->');
  }
  function element(e, out) {
    var t = tag(e);
    out.push('<' + t);
    for (var i = 0; i < e.attributes.length; ++i) {
      var a = e.attributes[i];
      out.push(' ' + a.name + (a.value === '' ? '' : '=' + value(a.value)));
    }
    out.push('>');
    if (VOID.test(t)) return;
    var raw = RAW.test(t);
    if (t === 'HEAD') {
      // The head's elements stand on lines of their own; blank text between them is layout only.
      var count = 0;
      for (var c = e.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 3 && /^[ \t\n\f\r]*$/.test(c.data)) continue;
        if (c.nodeType === 1 && count++ > 0) out.push('\r\n');
        node(c, out, false);
      }
      if (count > 1) out.push('\r\n');
    } else {
      for (var c = e.firstChild; c; c = c.nextSibling) node(c, out, raw);
    }
    out.push('</' + t + '>');
  }
  var root = document.documentElement;
  if (!root) return null;
  var out = [];
  for (var c = root.firstChild; c; c = c.nextSibling) node(c, out, false);
  return out.join('');
})())JS"_s;
}

QString literal(const QString& text) {
    // A one-element JSON array is valid JavaScript; its element is the quoted text.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Cuts off the array's brackets: ["a"] is 5 bytes and leaves the 3 bytes "a", quotes included.
    // The JSON writer has already escaped quotes, backslashes and line breaks inside the text.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The name goes in as a quoted argument, so quotes in it cannot end the call early; body goes in
// as code, unescaped, and must return its own result.
QString withElement(const QString& name, const QString& body) {
    return u"(function (n) { var e = document.getElementsByName(n)[0] || "
           u"document.getElementById(n);"
           u" if (!e) return null; "_s +
           body + u" })("_s + literal(name) + u')';
}

// The caller appends the call, as in "(e)". Client rectangles count from the top of the window, so
// the scroll offset is added: a top of -120 on a page scrolled by 500 gives 380. The neighbour is
// measured through a range because it may be a text node, which has no rectangles of its own to
// ask for.
QString offsetTopFunction() {
    return uR"((function (e) {
  var rects = e.getClientRects();
  if (rects.length === 0) {
    // Not laid out: the start of what follows, else the end of what comes before.
    var range = document.createRange();
    if (e.nextSibling) {
      range.selectNode(e.nextSibling);
      rects = range.getClientRects();
      rects = rects.length ? [rects[0]] : rects;
    } else if (e.previousSibling) {
      range.selectNode(e.previousSibling);
      rects = range.getClientRects();
      rects = rects.length ? [rects[rects.length - 1]] : rects;
    }
    if (rects.length === 0 && e.parentElement) rects = e.parentElement.getClientRects();
  }
  return (rects.length ? rects[0].top : 0) + window.pageYOffset;
}))"_s;
}

// An adopted sheet belongs to one document, so replaceDocument() runs this again after writing new
// markup. The style attribute is compared as text, so a marker with different spacing in it stays
// in the layout. An error leaves the page without the sheet and still gives true.
QString markerStyleScript() {
    return uR"((function () {
  try {
    var sheet = new CSSStyleSheet();
    sheet.replaceSync('input[name^="ggggittt"] { border: 0; padding: 0; margin: 0; '
                      + 'background: transparent; vertical-align: baseline; } '
                      + 'input[type="submit"][name^="ggggittt"][style="width:0px; height:0px;"] '
                      + '{ display: none; }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
  } catch (e) {}
  return true;
})())"_s;
}

// The old sheet goes first in both cases, which is why off is simply the removal without the
// adding. It is filtered out by identity, so the marker sheet stays adopted. The flag is appended
// as the argument of the function, ending the script in "(true)" or "(false)".
QString nightStyleScript(bool on) {
    return uR"((function (on) {
  try {
    var old = window.lumoraNightSheet;
    if (old) {
      document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (x) { return x !== old; });
      window.lumoraNightSheet = null;
    }
    if (on) {
      var sheet = new CSSStyleSheet();
      sheet.replaceSync('@media screen { '
        + 'html { color-scheme: dark; } '
        + 'html, body { background: #1E1E1E !important; color: #D6D6D6 !important; } '
        + 'body * { color: #D6D6D6 !important; border-color: #5A5A5A !important; } '
        + 'body *:not([style*="background"]) { background-color: transparent !important; } '
        + 'body a[href] { color: #8CB8F0 !important; } '
        + '[style*="background"], [style*="background"] * { color: #101010 !important; } '
        + '#ndMenu { background: #2B2B2B !important; } '
        + '#ndMenu .menuitems:hover { background: #3A5A9A !important; color: #FFFFFF !important; } '
        + '}');
      document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
      window.lumoraNightSheet = sheet;
    }
  } catch (e) {}
  return true;
})()"_s + (on ? u"true"_s : u"false"_s) +
           u")"_s;
}

// Navigation puts this text on the address, and refresh() and the first-frame script look for it
// there; all of them take it from here so that they agree.
QString visibleFirstQuery() {
    return u"lumora-first=visible"_s;
}

// Must run before the page's load event, which it listens for. lumoraWholeLayout is defined on
// every page and does nothing once `sheet` is null, so the timer and an earlier call can both run
// it. The zero timeout is set inside the frame callback because that callback runs before the
// frame is drawn.
QString firstFrameScript() {
    return uR"((function () {
  var sheet = null;
  window.lumoraWholeLayout = function () {
    if (!sheet) return;
    var s = sheet;
    sheet = null;
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (x) { return x !== s; });
  };
  if (location.search.indexOf('%1') >= 0) {
    try {
      sheet = new CSSStyleSheet();
      sheet.replaceSync('p { content-visibility: auto; contain-intrinsic-size: auto 40px; }');
      document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    } catch (e) { sheet = null; }
  }
  window.addEventListener('load', function () {
    requestAnimationFrame(function () {
      setTimeout(function () { window.lumoraShown = true; }, 0);
      setTimeout(function () { window.lumoraWholeLayout(); }, 50);
    });
  });
})())"_s.arg(visibleFirstQuery());
}

// The styles are inline and no other file is referred to, so the page can be shown from the string
// alone.
QString rendererEndedPage() {
    return u"<html><head><meta charset='utf-8'><title>Sayfa gösterilemedi</title></head>"
           u"<body style='font-family: Arial, sans-serif; margin: 2em;'>"
           u"<p><b>Sayfa gösterilemedi.</b></p>"
           u"<p>Sayfayı gösteren tarayıcı bileşeni beklenmedik biçimde kapandı; sayfa, "
           u"bilgisayarın belleğine sığmayacak kadar büyük olabilir. Sayfayı yeniden açmayı "
           u"deneyin.</p></body></html>"_s;
}

// The check before the call covers a document where firstFrameScript() has not run, and the comma
// makes the value true either way.
QString wholeLayoutCall() {
    return u"window.lumoraWholeLayout && window.lumoraWholeLayout(), true"_s;
}

}  // namespace lumora::documentscripts
