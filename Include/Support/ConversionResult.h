#ifndef VIREO_SUPPORT_CONVERSIONRESULT_H
#define VIREO_SUPPORT_CONVERSIONRESULT_H

#include "Support/AutoPtr.h"
#include "Support/SQLState.h"
#include "Support/TypedDataWrapperDefns.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;

    // The outcome of one conversion that did not simply succeed: a message
    // key of a component (or a final text when preformatted), a conversion
    // state and its details. Conversion code posts the shared results of the
    // MAKE_ functions, which are immutable process-wide objects that nobody
    // deletes, or returns an owned copy; Check turns a result into an ODBC
    // warning or error.
    class ConversionResult
    {
    public:
        // Selects the copy that also accepts a CONV_CUSTOM_CHECK result.
        struct AllowCustomCheck
        {
        };

        // Both specifiers start as "no direction"; the SQLSTATE is cleared.
        ConversionResult(const vireo_wstring& in_msgKey, bool in_isPreformatted,
                         vireo_int32 in_componentId, TypeConversionState in_state,
                         vireo_uint32 in_extraValue);

        ConversionResult(vireo_wstring&& in_msgKey, bool in_isPreformatted,
                         vireo_int32 in_componentId, TypeConversionState in_state,
                         vireo_uint32 in_extraValue);

        // A CONV_CUSTOM_STATE result reported under its own SQLSTATE.
        ConversionResult(const vireo_wstring& in_msgKey, bool in_isPreformatted,
                         vireo_int32 in_componentId, const SQLState& in_sqlState,
                         vireo_uint32 in_extraValue);

        ConversionResult(vireo_wstring&& in_msgKey, bool in_isPreformatted,
                         vireo_int32 in_componentId, const SQLState& in_sqlState,
                         vireo_uint32 in_extraValue);

        // A CONV_CUSTOM_CHECK result belongs to a derived class: copying it
        // through the base would lose its check, so these two fail the
        // assertion for one.
        ConversionResult(const ConversionResult& in_other);
        ConversionResult& operator=(const ConversionResult& in_other);

        ConversionResult(const ConversionResult& in_other, AllowCustomCheck);

        ConversionResult(ConversionResult&& in_other) noexcept;
        ConversionResult& operator=(ConversionResult&& in_other) noexcept;

        virtual ~ConversionResult();

        // A new copy owned by the caller.
        virtual ConversionResult* Clone() const;

        // The check of a CONV_CUSTOM_CHECK result; derived classes that use
        // that state override it, the base fails its assertion.
        virtual bool CheckCustom(IWarningListener& in_listener, vireo_int32 in_column,
                                 vireo_int32 in_row, bool in_throwOnError) const;

        // Posts the result as a warning (returns false) or posts or, with
        // in_throwOnError, throws it as an error (returns true). Warnings are
        // never thrown; CONV_RETRIEVAL_ERROR always throws.
        bool Check(IWarningListener& in_listener, vireo_int32 in_column, vireo_int32 in_row,
                   bool in_throwOnError) const;

        const vireo_wstring& GetMessageKey() const { return m_msgKey; }
        bool IsPreformatted() const { return m_isPreformatted; }
        vireo_int32 GetComponentId() const { return m_componentId; }
        TypeConversionState GetConversionState() const { return m_conversionState; }

        TypeConversionOverflowSpecifier GetOverflowSpecifier() const
        {
            return m_overflowSpecifier;
        }

        void SetOverflowSpecifier(TypeConversionOverflowSpecifier in_specifier)
        {
            m_overflowSpecifier = in_specifier;
        }

        TypeConversionFractionalTruncationSpecifier GetFractionalTruncationSpecifier() const
        {
            return m_fractionalTruncationSpecifier;
        }

        void SetFractionalTruncationSpecifier(
            TypeConversionFractionalTruncationSpecifier in_specifier)
        {
            m_fractionalTruncationSpecifier = in_specifier;
        }

        // Cleared unless the state is CONV_CUSTOM_STATE.
        const SQLState& GetSQLState() const { return m_sqlState; }

        // Carried with the result, not interpreted here.
        vireo_uint32 GetExtraValue() const { return m_extraValue; }

        // The shared results: never delete them.
        static const ConversionResult* MAKE_LOGIC_ERROR();
        static const ConversionResult* MAKE_INVALID_DATETIME_FORMAT();
        static const ConversionResult* MAKE_INVALID_DATETIME_VALUE();
        static const ConversionResult* MAKE_DATETIME_FIELD_OVERFLOW();
        static const ConversionResult* MAKE_INVALID_DATA();
        static const ConversionResult* MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        static const ConversionResult* MAKE_STRING_TRUNCATION();
        static const ConversionResult* MAKE_STRING_TRUNCATION_ERR();
        static const ConversionResult* MAKE_INVALID_LEADING_PRECISION();
        static const ConversionResult* MAKE_INVALID_FRACTIONAL_PRECISION();
        static const ConversionResult* MAKE_INVALID_CHAR_VAL_FOR_CAST();
        static const ConversionResult* MAKE_OUT_OF_MEMORY();
        static const ConversionResult* MAKE_INDICATOR_VAR_NOT_SUPPLIED();
        static const ConversionResult* MAKE_RETRIEVAL_ERROR();

        // One shared result per specifier; a specifier outside 0 to 2
        // throws "InvalidArgumentParam".
        static const ConversionResult* MAKE_NUMERIC_OUT_OF_RANGE(
            TypeConversionOverflowSpecifier in_overflowInfo);
        static const ConversionResult* MAKE_FRACTIONAL_TRUNCATION(
            TypeConversionFractionalTruncationSpecifier in_fractionalTruncationInfo);
        static const ConversionResult* MAKE_INTERVAL_FIELD_OVERFLOW(
            TypeConversionOverflowSpecifier in_overflowInfo);

        // Heap copies of the shared results, owned by the caller.
        static AutoPtr<ConversionResult> LOGIC_ERROR_CONV_RESULT();
        static AutoPtr<ConversionResult> INVALID_DATETIME_FORMAT_CONV_RESULT();
        static AutoPtr<ConversionResult> INVALID_DATETIME_VALUE_CONV_RESULT();
        static AutoPtr<ConversionResult> DATETIME_FIELD_OVERFLOW_CONV_RESULT();
        static AutoPtr<ConversionResult> INVALID_DATA_CONV_RESULT();
        static AutoPtr<ConversionResult> INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        static AutoPtr<ConversionResult> STRING_TRUNCATION_CONV_RESULT();
        static AutoPtr<ConversionResult> STRING_TRUNCATION_ERR_CONV_RESULT();
        static AutoPtr<ConversionResult> INVALID_LEADING_PRECISION_CONV_RESULT();
        static AutoPtr<ConversionResult> INVALID_CHAR_VAL_FOR_CAST();
        static AutoPtr<ConversionResult> OUT_OF_MEMORY_CONV_RESULT();
        static AutoPtr<ConversionResult> INDICATOR_VAR_NOT_SUPPLIED_CONV_RESULT();
        static AutoPtr<ConversionResult> RETRIEVAL_ERROR_CONV_RESULT();
        static AutoPtr<ConversionResult> NUMERIC_OUT_OF_RANGE_CONV_RESULT(
            TypeConversionOverflowSpecifier in_overflowInfo);
        static AutoPtr<ConversionResult> FRACTIONAL_TRUNCATION_CONV_RESULT(
            TypeConversionFractionalTruncationSpecifier in_fractionalTruncationInfo);
        static AutoPtr<ConversionResult> INTERVAL_FIELD_OVERFLOW_CONV_RESULT(
            TypeConversionOverflowSpecifier in_overflowInfo);

    protected:
        // Every field, without the check of the copy constructor.
        void CopyBaseMembersFrom(const ConversionResult& in_other);

        // Posts or throws an error under the given state.
        void ProcessError(DiagState in_stateKey, IWarningListener& in_listener,
                          vireo_int32 in_column, vireo_int32 in_row, bool in_throwOnError) const;

        // The same under the result's SQLSTATE; only for CONV_CUSTOM_STATE.
        void ProcessError(IWarningListener& in_listener, vireo_int32 in_column,
                          vireo_int32 in_row, bool in_throwOnError) const;

    private:
        // The out-of-range error, with the column and row as parameters.
        void ProcessNumericOutOfRange(IWarningListener& in_listener, vireo_int32 in_column,
                                      vireo_int32 in_row, bool in_throwOnError) const;

        vireo_wstring m_msgKey;
        bool m_isPreformatted;
        vireo_int32 m_componentId;
        TypeConversionState m_conversionState;
        TypeConversionOverflowSpecifier m_overflowSpecifier;
        TypeConversionFractionalTruncationSpecifier m_fractionalTruncationSpecifier;
        SQLState m_sqlState;
        vireo_uint32 m_extraValue;
    };
}
}

#endif
