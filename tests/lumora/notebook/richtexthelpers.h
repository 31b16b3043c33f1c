/*
 * Turns formatted text into plain strings that a test can compare, and loads RTF into a document
 * that can be inspected the same way. The dump walks the paragraphs and their runs in document
 * order and names the formatting in a fixed sequence, so equal formatting gives equal strings.
 * Nothing is kept between calls.
 */
#pragma once

#include "notebook/rtfreader.h"
#include "notebook/textstyle.h"
#include "support/qstringprinter.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

// A document's text with its formatting, run by run, for comparisons:
// "[b i #ff0000 Arial 12]text" per run, paragraphs joined with " | ".
inline QString runsOf(const QTextDocument& doc) {
    using lumora::notebook::TextStyle;
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line;
        // The mask drops the vertical flags. Left alignment has no tag, so an untagged paragraph
        // is left-aligned or has none of the three alignments below.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            line += QStringLiteral("<center>");
        else if (a & Qt::AlignRight)
            line += QStringLiteral("<right>");
        else if (a & Qt::AlignJustify)
            line += QStringLiteral("<justify>");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList p;
            if (TextStyle::bold(f)) p << QStringLiteral("b");
            if (TextStyle::italic(f)) p << QStringLiteral("i");
            if (TextStyle::underline(f)) p << QStringLiteral("u");
            if (TextStyle::strike(f)) p << QStringLiteral("s");
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                p << QStringLiteral("sup");
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                p << QStringLiteral("sub");
            // A value of 0 prints nothing, so black text looks the same as text without a colour.
            // Padding to six hex digits turns 0x0000FF into "#0000ff".
            if (const QRgb c = TextStyle::colour(f))
                p << QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0'));
            // Tested for presence, not for value: a black background still prints, as "bg#000000".
            if (const auto bg = TextStyle::background(f))
                p << QStringLiteral("bg#%1").arg(*bg, 6, 16, QLatin1Char('0'));
            if (!TextStyle::family(f).isEmpty()) p << TextStyle::family(f);
            if (const qreal pt = TextStyle::pointSize(f, doc.defaultFont()))
                p << QString::number(pt);
            line += QLatin1Char('[') + p.join(QLatin1Char(' ')) + QLatin1Char(']') +
                    it.fragment().text();
        }
        blocks << line;
    }
    return blocks.join(QStringLiteral(" | "));
}

inline std::unique_ptr<QTextDocument> readRtf(const QString& rtf) {
    auto doc = std::make_unique<QTextDocument>();
    lumora::notebook::RtfReader::setDocument(*doc, rtf);
    return doc;
}
