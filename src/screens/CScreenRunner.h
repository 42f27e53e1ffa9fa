#pragma once
// Runs one screen, given its model, to its end. The Qt runner shows the
// model's dialog modally; the automatic chooser of headless generation plays
// the person's part. Models that open another screen are given a runner and
// never open a screen themselves.

#include "screens/CScreenModel.h"

namespace vantarrows {

class CScreenRunner {
public:
    virtual ~CScreenRunner() = default;
    // True when the screen ended with OK.
    virtual bool Run(CScreenModel& model) = 0;
};

} // namespace vantarrows
