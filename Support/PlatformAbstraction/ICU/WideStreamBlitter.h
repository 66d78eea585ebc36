#ifndef VIREO_SUPPORT_WIDESTREAMBLITTER_H
#define VIREO_SUPPORT_WIDESTREAMBLITTER_H

#include "Support/PlatformAbstraction/ICU/AbstractWideStreamConverter.h"

namespace Vireo
{
namespace Support
{
    // Source and target bytes are the same: a plain copy, without regard to
    // character boundaries (nor, for US-ASCII sources, to 7-bit bytes).
    class WideStreamBlitter : public AbstractWideStreamConverter
    {
    public:
        WideStreamBlitter(EncodingType in_sourceEnc, EncodingType in_targetEnc,
                          bool in_nulTerminate);

        ~WideStreamBlitter() override;

    protected:
        void DoConvert() override;

        void DoConvertWithNul() override;

    private:
        void Copy(vireo_int64 in_room);
    };
}
}

#endif
