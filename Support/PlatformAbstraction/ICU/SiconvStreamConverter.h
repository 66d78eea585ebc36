#ifndef VIREO_SUPPORT_SICONVSTREAMCONVERTER_H
#define VIREO_SUPPORT_SICONVSTREAMCONVERTER_H

#include "Support/PlatformAbstraction/ICU/AbstractWideStreamConverter.h"
#include "siconv.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    // Streams through the library's own routine for a pair of Unicode, latin1
    // and cp1252 encodings. Two carry buffers inside the object hold the
    // source bytes of a character cut by the end of a source piece and the
    // converted bytes of a character cut by the end of a target.
    class SiconvStreamConverter : public AbstractWideStreamConverter
    {
    public:
        // in_routine is the routine for the pair and must not be null.
        SiconvStreamConverter(EncodingType in_sourceEnc, EncodingType in_targetEnc,
                              bool in_nulTerminate, SICONV_PROC in_routine);

        ~SiconvStreamConverter() override;

        bool HasUnflushedData() const override;

        void ReInitialize() override;

    protected:
        void DoConvert() override;

        void DoConvertWithNul() override;

    private:
        // Converts source text into io_target; true when io_target filled up
        // before the source was used up.
        bool ConvertSource(BUF* io_target);

        // Converts into the target up to in_end; returns ConvertSource's result.
        bool ConvertInto(unsigned char* in_end);

        // Runs the routine, as the end of the input when flushing and
        // in_endsSource; raises "ICUBadInputErr" for rejected input.
        int Run(BUF* io_source, BUF* io_target, bool in_endsSource);

        // Raises "ICUBadInputErr" naming the source encoding and the bytes left.
        void RaiseBadInput(const BUF& in_source);

        SICONV_PROC m_siconvConv;
        BUF m_unconvertedBuff;
        BUF m_convertedBuff;
        char m_unconvertedStorage[7];
        char m_convertedStorage[16];
    };
}
}

#endif
