#pragma once

// One screen density (dots per inch) and the scale it stands for.
struct ScreenDensityBucket {
    double density = 0;
    double scale = 1;
};
