#ifndef VIREO_SUPPORT_WIDESTREAMCONVERTER_H
#define VIREO_SUPPORT_WIDESTREAMCONVERTER_H

#include <unicode/ucnv.h>

#include "Support/PlatformAbstraction/ICU/AbstractWideStreamConverter.h"

namespace Vireo
{
namespace Support
{
    // Streams any pair of encodings through two ICU converters of its own
    // with a UTF-16 pivot between them. Bytes of a character cut by the end
    // of a target stay inside the target converter; with NUL termination
    // they are taken back into a small buffer so the target ends on a whole
    // character.
    class WideStreamConverter : public AbstractWideStreamConverter
    {
    public:
        // Raises "ICUCreateUConverterErr" when a converter cannot be opened.
        WideStreamConverter(EncodingType in_sourceEnc, EncodingType in_targetEnc,
                            bool in_nulTerminate);

        ~WideStreamConverter() override;

        bool HasUnflushedData() const override;

        void ReInitialize() override;

        static const vireo_int32 PIVOT_UNITS = 7168;

    protected:
        void DoConvert() override;

        void DoConvertWithNul() override;

    private:
        // Decodes the rest of the source into the emptied pivot.
        void FillPivot();

        // Encodes pivot text into [m_targetPtr, in_end), refilling the pivot;
        // true when in_end was reached before all text was written.
        bool RegularConvert(unsigned char* in_end);

        // One target-converter call over [io_source, in_sourceEnd) into
        // [m_targetPtr, in_end); counts what it wrote. True on overflow.
        bool RunTarget(const UChar*& io_source, const UChar* in_sourceEnd, unsigned char* in_end,
                       bool in_flush);

        // Whether the pivot holds the end of the source and a flush was asked for.
        bool IsFinalPass() const;

        // After an overflow: takes the bytes written since in_from back into
        // m_targetPartialBuffer and marks the target full.
        void HoldBack(unsigned char* in_from);

        // The one-unit-per-call finish up to in_limit.
        void CarefulFinish(unsigned char* in_limit);

        void CheckStatus(UErrorCode in_status);

        UConverter* m_sourceConverter;
        UConverter* m_targetConverter;
        UChar m_pivot[PIVOT_UNITS];
        vireo_int32 m_pivotPos;
        vireo_int32 m_pivotEnd;
        unsigned char m_targetPartialBuffer[16];
        vireo_uint8 m_targetPartialCount;
        bool m_sourceFlushed;
        // The target converter may hold state that a reset must clear.
        bool m_targetDirty;
    };
}
}

#endif
