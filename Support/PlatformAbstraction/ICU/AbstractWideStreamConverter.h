#ifndef VIREO_SUPPORT_ABSTRACTWIDESTREAMCONVERTER_H
#define VIREO_SUPPORT_ABSTRACTWIDESTREAMCONVERTER_H

#include <vector>

#include "Support/IWStreamConverter.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // The bookkeeping shared by the stream converters: the source and target
    // windows, the flags and the common Convert loop. Subclasses convert.
    class AbstractWideStreamConverter : public IWStreamConverter
    {
    public:
        ~AbstractWideStreamConverter() override;

        vireo_int32 SetSource(const unsigned char* in_buffer, vireo_int32 in_length) override;

        vireo_int32 SetTarget(unsigned char* in_buffer, vireo_int32 in_length) override;

        bool CanConvert(EncodingType in_source, EncodingType in_target) override;

        vireo_int32 Convert(bool in_flush) override;

        bool HasTargetDataLeft() override;

        void ReInitialize() override;

    protected:
        AbstractWideStreamConverter(EncodingType in_sourceEnc, EncodingType in_targetEnc,
                                    bool in_nulTerminate);

        // Converts into the current target; no terminator.
        virtual void DoConvert() = 0;

        // Converts into the current target so that it ends on a whole
        // character, followed by one zero code unit.
        virtual void DoConvertWithNul() = 0;

        // The unread bytes of the current source.
        vireo_size_t GetSourceRemaining() const;

        // Writes one zero target code unit at m_targetPtr (not counted).
        void WriteTerminator();

        // Raises ErrorException (general error, support component) with the
        // message key and parameters.
        [[noreturn]] static void RaiseError(const wchar_t* in_msgKey,
                                            const std::vector<vireo_wstring>& in_params);

        // The first one or two of in_available bytes as upper-case hex (two
        // when at least two are there).
        static vireo_wstring LeadingBytesAsHex(const unsigned char* in_bytes,
                                               vireo_size_t in_available);

        const EncodingType m_sourceEnc;
        const EncodingType m_targetEnc;
        const bool m_nulTerminate;
        bool m_finishedSource;
        bool m_targetFull;
        bool m_outputPending;
        const unsigned char* m_sourceStart;
        const unsigned char* m_sourcePtr;
        vireo_int32 m_sourceLength;
        unsigned char* m_targetStart;
        unsigned char* m_targetPtr;
        vireo_int32 m_targetLength;
        vireo_int32 m_bytesWritten;
        const vireo_uint8 m_targetCodeUnitSize;
        const vireo_uint8 m_maxBytesInTargetCodePoint;
        bool m_flush;

    private:
        AbstractWideStreamConverter(const AbstractWideStreamConverter&) = delete;
        AbstractWideStreamConverter& operator=(const AbstractWideStreamConverter&) = delete;
    };
}
}

#endif
