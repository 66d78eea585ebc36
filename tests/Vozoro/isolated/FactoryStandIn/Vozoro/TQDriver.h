#ifndef VIREO_TESTS_FACTORYSTANDIN_TQDRIVER_H
#define VIREO_TESTS_FACTORYSTANDIN_TQDRIVER_H

#include <stdexcept>

#include "support/TestDriver/TestRURDriver.h"

// Found before the real header by the driver factory's test program only: the
// factory's own source is compiled against this stand-in, which counts its
// constructions and can refuse to be built.
namespace Vireo
{
namespace Vozoro
{
    struct StandInDriverPlan
    {
        static inline bool s_throws = false;
        static inline int s_constructions = 0;
    };

    // First base: refuses before the driver base is built.
    struct StandInDriverGate
    {
        StandInDriverGate()
        {
            ++StandInDriverPlan::s_constructions;
            if (StandInDriverPlan::s_throws)
            {
                throw std::runtime_error("stand-in driver refused");
            }
        }
    };

    class TQDriver : private StandInDriverGate, public TestDriver::TestRURDriver
    {
    public:
        TQDriver() {}
    };
}
}

#endif
