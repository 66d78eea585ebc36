#ifndef VIREO_SUPPORT_SIGNALHANDLERIMPL_H
#define VIREO_SUPPORT_SIGNALHANDLERIMPL_H

namespace Vireo
{
namespace Support
{
    // The raw installation of signal handlers.
    class SignalHandlerImpl
    {
    public:
        typedef void (*Handler)(int);

        // Empty mask, no flags; returns the previous handler.
        static Handler SetSignalHandler(int in_signal, Handler in_handler);

        // Back to the default disposition.
        static void UnSetSignalHandler(int in_signal);

        // Whether the disposition is not the default (a three-argument
        // handler counts as set).
        static bool IsHandlerSet(int in_signal);
    };
}
}

#endif
