#ifndef VIREO_SUPPORT_WIDESTRINGCONVERTER_H
#define VIREO_SUPPORT_WIDESTRINGCONVERTER_H

#include <vector>

#include <unicode/ucnv.h>

#include "Support/CriticalSection.h"
#include "Support/IWStringConverter.h"

namespace Vireo
{
namespace Support
{
    // The process's whole-buffer converter. UTF-16LE is a plain copy; UTF-8,
    // latin1 and cp1252 take the library's own fast routines when they can;
    // everything else goes through ICU converters that are opened once and
    // then reused from one pool per encoding.
    class WideStringConverter : public IWStringConverter
    {
    public:
        // The idle ICU converters of one encoding and the lock that guards
        // them. The lock is held only to take or give back a converter.
        // There is no limit: a pool keeps as many converters as threads ever
        // used at once, and closes them when it is destroyed.
        struct ConverterPool
        {
            ConverterPool() {}
            ~ConverterPool();

            std::vector<UConverter*> m_converters;
            CriticalSection m_criticalSection;

        private:
            ConverterPool(const ConverterPool&) = delete;
            ConverterPool& operator=(const ConverterPool&) = delete;
        };

        // Borrows a converter of the pool for one scope: the most recently
        // returned one, or a new one opened outside the lock. The destructor
        // gives it back, also while an exception propagates.
        class AutoPoolConverter
        {
        public:
            // Throws "ICUCreateUConverterErr" when no converter can be opened.
            AutoPoolConverter(EncodingType in_encoding, ConverterPool* in_pool);

            ~AutoPoolConverter();

            UConverter* Get() const
            {
                return m_converter;
            }

        private:
            AutoPoolConverter(const AutoPoolConverter&) = delete;
            AutoPoolConverter& operator=(const AutoPoolConverter&) = delete;

            std::vector<UConverter*>& m_converters;
            const CriticalSection& m_criticalSection;
            UConverter* m_converter;
        };

        WideStringConverter();

        // Closes every idle converter (through the pools).
        ~WideStringConverter() override;

        void ConvertToWString(const unsigned char* in_buffer,
                              vireo_int32 in_lengthInBytes,
                              EncodingType in_encoding,
                              vireo_wstring& out_string) override;

        bool ConvertToWStringChecked(const unsigned char* in_buffer,
                                     vireo_int32 in_lengthInBytes,
                                     EncodingType in_encoding,
                                     vireo_wstring& out_string) override;

        vireo_int32 GetUpperBoundLengthAsEncoding(const vireo_wstring& in_string,
                                                  EncodingType in_encoding) override;

        vireo_int32 GetUpperBoundLengthAsEncoding(const void* in_source,
                                                  vireo_uint32 in_lengthInCodeUnits,
                                                  EncodingType in_encoding) override;

        vireo_int32 GetLengthAsEncoding(const vireo_wstring& in_string,
                                        EncodingType in_encoding) override;

        vireo_int32 GetLengthAsEncoding(const void* in_source,
                                        vireo_uint32 in_lengthInCodeUnits,
                                        EncodingType in_encoding) override;

        vireo_int32 ConvertFromWString(const vireo_wstring& in_string,
                                       unsigned char* in_buffer,
                                       vireo_int32 in_bufferLength,
                                       EncodingType in_encoding,
                                       bool& out_isTruncated) override;

        vireo_int32 ConvertFromWString(const void* in_source,
                                       vireo_uint32 in_lengthInCodeUnits,
                                       unsigned char* in_buffer,
                                       vireo_int32 in_bufferLength,
                                       EncodingType in_encoding,
                                       bool& out_isTruncated) override;

        vireo_int32 GetNulTerminatedStringLength(const void* in_text,
                                                 EncodingType in_encoding) override;

        bool ConvertFromASCIIString(const char* in_text,
                                    vireo_int32 in_length,
                                    void* out_buffer,
                                    vireo_int32 in_bufferLength,
                                    EncodingType in_encoding,
                                    bool in_addTerminator) override;

        bool ConvertToASCIIString(const void* in_source,
                                  vireo_int32 in_lengthInBytes,
                                  EncodingType in_encoding,
                                  char* out_buffer,
                                  vireo_int32 in_bufferLength) override;

        // The idle converters of one encoding's pool (for diagnostics and
        // tests); an encoding outside the catalogue is an assertion failure.
        vireo_size_t GetIdleConverterCount(EncodingType in_encoding) const;

    private:
        WideStringConverter(const WideStringConverter&) = delete;
        WideStringConverter& operator=(const WideStringConverter&) = delete;

        // The pool of a catalogue encoding; others fail the name lookup's
        // assertions before any index is taken.
        ConverterPool* GetPool(EncodingType in_encoding);

        // ConvertToWString; on the ICU route a non-null io_isReplaced is set
        // when ICU put a replacement character for bytes it could not take.
        void Decode(const unsigned char* in_buffer, vireo_int32 in_lengthInBytes,
                    EncodingType in_encoding, vireo_wstring& out_string, bool* io_isReplaced);

        ConverterPool m_pools[ENC_MAX + 1];
    };
}
}

#endif
