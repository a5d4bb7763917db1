#pragma once

#include <functional>

// Hands out vertical room on pages. Bands are placed one under another between the body's
// top and bottom; what does not fit goes to a new page. Headings (the page header and the
// headers repeated at a page's top) are placed by the page-start handler and do not count
// as body, so a page holding only headings is never ended to start another.
class PageBreaker final
{
public:
    using PageEvent = std::function<void(PageBreaker &breaker)>;
    // Where the breaker stands, to go on from there later without its page events.
    struct State
    {
        int pageNumber;
        double position;
        bool hasBody;
        bool pageOpen;
    };

    // Millimetres from the paper's top edge.
    PageBreaker(double bodyTop, double bodyBottom);

    void setPageStarted(PageEvent handler);
    void setPageFinished(PageEvent handler);

    // Starts the first page.
    void begin();
    // Ends the last page.
    void finish();

    State state() const;
    void restore(const State &state);

    int pageNumber() const;
    double position() const;
    double remaining() const;
    bool hasBody() const;

    // Returns the top of the room given; a page break happens first when needed.
    double place(double height);
    double placeHeading(double height);
    // Moves to a new page unless the room is there, so a block is not split.
    void ensureRoom(double height);
    void breakPage();

private:
    bool fits(double height) const;
    void startPage();
    void finishPage();

    double m_bodyTop;
    double m_bodyBottom;
    double m_position;
    int m_pageNumber = 0;
    bool m_hasBody = false;
    bool m_pageOpen = false;
    PageEvent m_pageStarted;
    PageEvent m_pageFinished;
};
