#ifndef VUKOXML_PARSING_STEPSTATE_H
#define VUKOXML_PARSING_STEPSTATE_H

// The last event of a pull-parser step, by the numbers the parser's getState reports.
enum class StepState : int {
    Initial = 10,  // no event since the handler was made
    ElementOpened = 20,
    Text = 30,
    IgnorableWhitespace = 40,
    ElementClosed = 50,
};

#endif
