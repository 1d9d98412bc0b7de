// Reading a timeline picture back as data through libxml2: whether it is
// well-formed XML, its size and title, its bars with their data-* attributes
// and tooltips, the busy tails, the texts and where they stand, the trigger
// ticks and grid lines, and the red break mark.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct SvgBox {
    std::string type; // first class name: s56, ac, s112, pu or none
    double x, y, width;
};

struct SvgBar {
    SvgBox box;
    int entry, line, channel; // data-entry, data-line, data-channel
    std::string tooltip;      // text of its <title>
};

struct SvgLabel {
    std::string text;
    double x, y;
    std::string anchor; // text-anchor, empty for the start
};

// A vertical stroke of a path: at x from top to bottom, px.
struct SvgStroke {
    double x, top, bottom;
};

struct SvgPicture {
    bool wellFormed;
    double width, height;                  // px, of the svg element
    std::string title;                     // the document's <title>
    std::vector<SvgBar> bars;              // rects with data-entry, in document order
    std::vector<SvgBox> tails;             // rects of class "... tail" inside the plot area
    std::vector<std::string> texts;        // every <text>, in document order
    std::vector<SvgLabel> labels;          // the same, with their places
    std::vector<SvgStroke> grid;           // the grid lines through the lanes
    std::vector<SvgStroke> triggers;       // the trigger ticks inside the plot area
    std::vector<SvgStroke> legendTriggers; // trigger ticks outside it: the legend's
    std::vector<double> faultX;            // x of each path of class "fault"
};

inline std::string SvgAttribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string s = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return s;
}

inline std::string SvgContent(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string s = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return s;
}

inline double SvgNumber(xmlNode* node, const char* name) {
    return std::atof(SvgAttribute(node, name).c_str());
}

inline bool SvgIs(xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

inline SvgBox SvgBoxOf(xmlNode* node) {
    std::string cls = SvgAttribute(node, "class");
    return {cls.substr(0, cls.find(' ')), SvgNumber(node, "x"), SvgNumber(node, "y"),
            SvgNumber(node, "width")};
}

// The strokes of a path of "Mx yvh" and "Mx yVy" moves.
inline std::vector<SvgStroke> SvgStrokes(const std::string& d) {
    std::vector<SvgStroke> strokes;
    const char* c = d.c_str();
    while ((c = std::strchr(c, 'M')) != nullptr) {
        char* end;
        double x = std::strtod(c + 1, &end);
        double y = std::strtod(end, &end);
        while (*end == ' ')
            end++;
        if (*end != 'v' && *end != 'V')
            break;
        double to = std::strtod(end + 1, nullptr);
        double bottom = *end == 'v' ? y + to : to;
        strokes.push_back({x, std::fmin(y, bottom), std::fmax(y, bottom)});
        c = end;
    }
    return strokes;
}

inline void AddStrokes(const std::string& d, std::vector<SvgStroke>* to) {
    std::vector<SvgStroke> strokes = SvgStrokes(d);
    to->insert(to->end(), strokes.begin(), strokes.end());
}

inline void CollectSvg(xmlNode* node, bool inPlot, SvgPicture* p) {
    for (; node != nullptr; node = node->next) {
        if (SvgIs(node, "rect") && !SvgAttribute(node, "data-entry").empty()) {
            SvgBar bar = {SvgBoxOf(node), std::atoi(SvgAttribute(node, "data-entry").c_str()),
                          std::atoi(SvgAttribute(node, "data-line").c_str()),
                          std::atoi(SvgAttribute(node, "data-channel").c_str()), ""};
            for (xmlNode* c = node->children; c != nullptr; c = c->next)
                if (SvgIs(c, "title"))
                    bar.tooltip = SvgContent(c);
            p->bars.push_back(bar);
        } else if (SvgIs(node, "rect") && inPlot) {
            p->tails.push_back(SvgBoxOf(node));
        } else if (SvgIs(node, "text")) {
            p->texts.push_back(SvgContent(node));
            p->labels.push_back({p->texts.back(), SvgNumber(node, "x"), SvgNumber(node, "y"),
                                 SvgAttribute(node, "text-anchor")});
        } else if (SvgIs(node, "path") && SvgAttribute(node, "class") == "grid") {
            AddStrokes(SvgAttribute(node, "d"), &p->grid);
        } else if (SvgIs(node, "path") && SvgAttribute(node, "class") == "trig") {
            AddStrokes(SvgAttribute(node, "d"), inPlot ? &p->triggers : &p->legendTriggers);
        } else if (SvgIs(node, "path") && SvgAttribute(node, "class") == "fault") {
            std::string d = SvgAttribute(node, "d");
            p->faultX.push_back(std::atof(d.c_str() + 1));
        } else if (SvgIs(node, "g")) {
            CollectSvg(node->children, true, p);
        }
    }
}

// The picture in text, or wellFormed false when libxml2 refuses it.
inline SvgPicture ParseSvgPicture(const std::string& text) {
    SvgPicture p = {};
    xmlDoc* doc =
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "picture.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (doc == nullptr)
        return p;
    xmlNode* svg = xmlDocGetRootElement(doc);
    p.wellFormed = svg != nullptr && SvgIs(svg, "svg");
    if (p.wellFormed) {
        p.width = SvgNumber(svg, "width");
        p.height = SvgNumber(svg, "height");
        for (xmlNode* c = svg->children; c != nullptr; c = c->next)
            if (SvgIs(c, "title"))
                p.title = SvgContent(c);
        CollectSvg(svg->children, false, &p);
    }
    xmlFreeDoc(doc);
    return p;
}
