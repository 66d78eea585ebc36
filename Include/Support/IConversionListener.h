#ifndef VIREO_SUPPORT_ICONVERSIONLISTENER_H
#define VIREO_SUPPORT_ICONVERSIONLISTENER_H

namespace Vireo
{
namespace Support
{
    class ConversionResult;

    // Receives the results a conversion posts. A posted result may be a
    // shared one: a listener that keeps it keeps a Clone.
    class IConversionListener
    {
    public:
        virtual ~IConversionListener() {}

        virtual void Post(const ConversionResult& in_result) = 0;
    };
}
}

#endif
