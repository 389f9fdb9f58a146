/*
 * Draws a labelled horizontal bar gauge in OpenGL immediate mode. gauge writes the label and fills
 * a bar from x over value/maxValue of w, shaded from green to red. It then right-aligns the value
 * text and outlines the full width in yellow. The outline uses lines at least 2 units wide, as far
 * as the driver allows; chooseLineWidth rounds that width and gaugeText supplies the default text.
 */
#include "menus/Gauge.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Singleton.h"
#include "render/FontManager.h"
#include "render/GLBitmapFont.h"

float chooseLineWidth(float width, float smallest, float largest, float step)
{
    // Returns smallest when width is not above it, when step is not positive (NaN included,
    // through the negated tests), or when not even one step fits up to largest.
    if (!(width > smallest) || !(step > 0.0f) || !(smallest + step <= largest)) {
        return smallest;
    }
    // The first whole step that reaches width, but no step beyond largest;
    // counted, not walked, so a tiny step cannot stall the search.
    double steps = std::ceil((static_cast<double>(width) - smallest) / step);
    double last = std::floor((static_cast<double>(largest) - smallest) / step);
    // Example: smallest 1, step 0.5, largest 10. Width 2 gives steps ceil(2) = 2 and last 18, so
    // the result is 2.0; width 1.2 gives ceil(0.4) = 1, so 1.5.
    return static_cast<float>(smallest + std::max(1.0, std::min(steps, last)) * step);
}

void setMinLineSize(float width)
{
    // If the queries leave these untouched, step 0 makes chooseLineWidth return range[0], which is
    // 1.
    GLfloat range[2] = {1.0f, 1.0f};
    GLfloat step = 0.0f;
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &step);
    glLineWidth(chooseLineWidth(width, range[0], range[1], step));
}

std::string gaugeText(float value, float maxValue, const std::string& text)
{
    if (!text.empty()) {
        return text;
    }
    char buffer[64];
    // A maxValue of exactly 100 marks a percentage: a value of 42.4 prints "42%", and any other
    // maxValue prints just "42".
    snprintf(buffer, sizeof(buffer), maxValue == 100.0f ? "%0.0f%%" : "%0.0f",
             static_cast<double>(value));
    return buffer;
}

void gauge(const std::string& label, float x, float y, float w, float h, float value,
           float maxValue, std::string text)
{
    GLBitmapFont* font = Singleton<FontManager>::instance()->getResource("bitmaps/menuWhite");
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (font != nullptr) {
        font->DrawString(label.c_str(), x, y, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
    }

    float xe = x + w * value / maxValue;
    glBegin(GL_POLYGON);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex2f(x, y - h - 1.0f);
    glVertex2f(x, y - 1.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2f(xe, y - 1.0f);
    glVertex2f(xe, y - h - 1.0f);
    glEnd();

    text = gaugeText(value, maxValue, text);
    glColor3f(1.0f, 1.0f, 1.0f);
    if (font != nullptr) {
        float width = font->GetWidth(text.c_str(), 0.5f);
        // The text's right edge lines up with the bar's right end at x + w.
        font->DrawString(text.c_str(), x + w - width, y, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
    }

    setMinLineSize(2.0f);
    glColor3f(1.0f, 1.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x, y - 1.0f);
    glVertex2f(x + w, y - 1.0f);
    glVertex2f(x + w, y - h - 1.0f);
    glVertex2f(x, y - h - 1.0f);
    glEnd();
}
