#ifndef VIREO_SUPPORT_WIDESTREAMCONVERTERFACTORY_H
#define VIREO_SUPPORT_WIDESTREAMCONVERTERFACTORY_H

#include "Support/IWStreamConverterFactory.h"

namespace Vireo
{
namespace Support
{
    // Copies for identical bytes, the library's own routines for the pairs
    // they cover (while allowed), ICU for the rest.
    class WideStreamConverterFactory : public IWStreamConverterFactory
    {
    public:
        explicit WideStreamConverterFactory(bool in_useSiconv = true);

        ~WideStreamConverterFactory() override;

        void SetUseSiconv(bool in_useSiconv) override;

        IWStreamConverter* MakeNewWStreamConverter(EncodingType in_source,
                                                   EncodingType in_target,
                                                   bool in_nulTerminate) override;

    private:
        bool m_useSiconv;
    };
}
}

#endif
