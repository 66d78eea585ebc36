#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOCHARCVT_H

#include <string>

#include "Support/ICToSqlConverter.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/NumberConverter.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The text of a REAL value (7 significant digits) or a FLOAT or DOUBLE
    // value (15) in a cast to character data: "NaN", "INFINITY" and
    // "-INFINITY" for the special values; otherwise the decimal writer's
    // text, whose two-digit exponents are widened to three ("3e+009").
    // Instanced for float and double.
    class ApproximateText
    {
    public:
        template <typename T>
        explicit ApproximateText(T in_value);

        // The special text's narrow and wide constants; null for a number.
        const std::string* GetSpecial() const { return m_special; }
        const vireo_wstring* GetWideSpecial() const { return m_wideSpecial; }

        const char* GetChars() const
        {
            return (nullptr == m_special) ? m_chars : m_special->data();
        }

        vireo_uint32 GetLength() const { return m_length; }

        // The leading characters that must fit, or the value is refused:
        // the digits before the point; all of an exponent form, whose
        // prefix would be wrong by orders of magnitude; all of a special
        // text.
        vireo_uint32 GetWholeLength() const { return m_wholeLength; }

        bool IsNegative() const { return m_isNegative; }

    private:
        char m_chars[NumberConverter::FLOAT_TEXT_BUFFER_LENGTH];
        const std::string* m_special = nullptr;
        const vireo_wstring* m_wideSpecial = nullptr;
        vireo_uint32 m_length = 0;
        vireo_uint32 m_wholeLength = 0;
        bool m_isNegative = false;
    };

    extern template ApproximateText::ApproximateText(float in_value);
    extern template ApproximateText::ApproximateText(double in_value);
}

    // A REAL (T float) or FLOAT or DOUBLE (T double) value into CHAR, VARCHAR
    // or LONGVARCHAR as its text (see Impl::ApproximateText), also from an
    // application's float or double buffer. The converted length is the
    // whole text's, also when it is cut; the declared length of the target
    // is never read. A target that cannot take the whole part gives out of
    // range (2) with nothing copied; one that takes only part of the
    // fraction gets the text's start with a fractional truncation (1 for a
    // value of zero or more, 0 for a negative one). The SQL form writes no
    // terminator; the application form writes one after the text, outside
    // the converted length (a cut text fills the target instead).
    // Instanced for float and double.
    template <typename T>
    class ApproxNumToCharCvt : public ISqlToSqlConverter, public ICToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

        ConversionResult* Convert(SqlCData& in_source, SqlData& in_target) override;
    };

    extern template class ApproxNumToCharCvt<float>;
    extern template class ApproxNumToCharCvt<double>;
}
}

#endif
