/*
 * Declares the assignable values behind the frame's driver getters, so a test can set them
 * directly.
 */
#ifndef VIREO_TESTS_FRAMEDRIVERSTANDIN_H
#define VIREO_TESTS_FRAMEDRIVERSTANDIN_H

#include "Support/AutoThreadEventHandler.h"
#include "Support/ILogger.h"

namespace FrameDriverStandIn
{
    extern Vireo::Support::ILogger* g_log;
    extern Vireo::Support::ThreadEventHandler g_eventHandler;
    extern bool g_asyncDisabled;
}

#endif
