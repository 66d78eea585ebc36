/*
 * Creates the holder object that matches a SQL type's metadata, and wrappers through which a value
 * of one type is written into a holder of an equivalent type. CreateNewSqlData asks for a custom
 * holder first, then picks a class from the ZUZ type code and, for character and binary data, from
 * the buffer ownership. CreateWrapperForStandardEquivalentTypes gives a wrapper only to pairs that
 * need no more than a plain copy or a shared array. A wrapper works in rounds: SetWrappedSqlData
 * names the target, the value is written to the wrapper, and Finalize completes the target and
 * forgets it.
 */
#include "Support/SqlDataFactory.h"

#include <sqlext.h>

#include <vector>

#include "Support/SqlFixedLengthType.h"
#include "Support/SqlVarLengthAttachedType.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The target a wrapper passes its value to, set per request.
        template <typename W>
        class SqlDataWrapperBase : public SqlDataFactory::WrappedSqlDataSetter
        {
        public:
            void SetWrappedSqlData(SqlData& io_target) override
            {
                // A target of another holder class would be written through
                // the wrong type.
                W* target = dynamic_cast<W*>(&io_target);
                VIREO_ASSERT(target);
                m_wrapped = target;
            }

        protected:
            SqlDataWrapperBase() : m_wrapped(nullptr) {}

            // Borrowed, not owned. It is set from SetWrappedSqlData until Finalize and null
            // otherwise, so the target has to live until Finalize has run.
            W* m_wrapped;
        };

        // A fixed-size source value, copied into the target on Finalize.
        template <typename TSource, typename TTarget>
        class FixedWrapperSqlData : public SqlFixedLengthType<TSource>,
                                    public SqlDataWrapperBase<SqlFixedLengthType<TTarget>>
        {
        public:
            explicit FixedWrapperSqlData(const SqlTypeMetadata& in_metadata)
                : SqlFixedLengthType<TSource>(in_metadata)
            {
            }

            // Ends a round: the value goes from the wrapper's own buffer to the target's, then the
            // null flag follows. Until this call the target still shows its old value.
            void Finalize() override
            {
                VIREO_ABORT_ASSERT(this->m_wrapped);
                // A null source leaves the target's buffer as it was; only the null flag below
                // tells that the old bytes no longer count.
                if (!this->IsNull())
                {
                    *static_cast<TTarget*>(this->m_wrapped->GetBuffer()) =
                        static_cast<TTarget>(*static_cast<TSource*>(this->GetBuffer()));
                }
                this->m_wrapped->SetNull(this->IsNull());
                // Clearing the pointer makes a second Finalize without a new SetWrappedSqlData
                // fail the assertion above instead of writing to an earlier target.
                this->m_wrapped = nullptr;
            }
        };

        // Character or binary data written straight into the target's array.
        class VarLengthWrapperSqlData : public SqlVarLengthOwnedType,
                                        public SqlDataWrapperBase<SqlVarLengthOwnedType>
        {
        public:
            explicit VarLengthWrapperSqlData(const SqlTypeMetadata& in_metadata)
                : SqlVarLengthOwnedType(in_metadata)
            {
            }

            // Besides storing the target, this redirects the wrapper's data buffer to the array
            // the target owns, so Finalize has no bytes to copy.
            void SetWrappedSqlData(SqlData& io_target) override
            {
                // Must come first, because the next line dereferences the m_wrapped that this call
                // checks and sets.
                SqlDataWrapperBase<SqlVarLengthOwnedType>::SetWrappedSqlData(io_target);
                OverrideDataBuffer(WrappedSqlDataSetter::GetOwnedBuffer(*m_wrapped));
            }

            // The target does the resizing, since the array is its own. Refresh then brings the
            // wrapper in line, as its view of the array and its m_length would otherwise still
            // describe the state before the call.
            void SetLength(vireo_uint32 in_length) override
            {
                VIREO_ASSERT(this->m_wrapped);
                m_wrapped->SetLength(in_length);
                Refresh();
            }

            AutoArrayPtr<unsigned char> TakeBuffer() override
            {
                VIREO_ASSERT(this->m_wrapped);
                // The array is held in a local so that Refresh can run after the target has given
                // it up and before it is returned to the caller.
                AutoArrayPtr<unsigned char> taken = m_wrapped->TakeBuffer();
                Refresh();
                return taken;
            }

            void SetBuffer(AutoArrayPtr<unsigned char> in_buffer, vireo_uint32 in_length) override
            {
                VIREO_ASSERT(this->m_wrapped);
                // The array goes to the target, not to the wrapper's own storage; the wrapper sees
                // it through Refresh.
                m_wrapped->SetBuffer(in_buffer, in_length);
                Refresh();
            }

            void Finalize() override
            {
                VIREO_ABORT_ASSERT(this->m_wrapped);
                // Ends the redirection while the target is still known, so that the wrapper does
                // not go on using an array that belongs to the target. Data and length are already
                // in place there, which leaves only the null flag to pass on.
                StopOverridingDataBuffer();
                m_wrapped->SetNull(IsNull());
                m_wrapped = nullptr;
            }

        private:
            // Has to follow each call that can change the target's array or length. The wrapper
            // keeps its own record of both, and neither follows the target by itself.
            void Refresh()
            {
                WrappedSqlDataSetter::UpdateBufferInUse(*this);
                m_length = m_wrapped->GetLength();
            }
        };

        bool IsExactNumeric(vireo_int16 in_sqlType)
        {
            return (SQL_NUMERIC == in_sqlType) || (SQL_DECIMAL == in_sqlType);
        }

        // Both codes get a double holder in CreateNewSqlData. SQL_REAL is left out because its
        // holder stores a float.
        bool IsDoubleHeld(vireo_int16 in_sqlType)
        {
            return (SQL_FLOAT == in_sqlType) || (SQL_DOUBLE == in_sqlType);
        }

        // Text that keeps its bytes from the source encoding into the target.
        bool AreEncodingsCompatible(EncodingType in_source, EncodingType in_target)
        {
            if (in_source == in_target)
            {
                return true;
            }
            // These two code pages are treated as one, in both directions.
            if (((ENC_CP1252 == in_source) && (ENC_IBM_5348 == in_target)) ||
                ((ENC_IBM_5348 == in_source) && (ENC_CP1252 == in_target)))
            {
                return true;
            }
            // This rule runs one way: ASCII text is valid in an ASCII-compatible target, but
            // ENC_CP1252 into ENC_US_ASCII gives false. The range tests must stay ahead of the
            // lookup, because the target encoding itself is the table index.
            return (ENC_US_ASCII == in_source) && (in_target >= 0) && (in_target <= ENC_MAX) &&
                   Impl::s_isAsciiCompatible[in_target];
        }

        // Callers rely on this not returning: several have no return statement after it. The
        // assertion has to leave the function, since reaching __builtin_unreachable is undefined
        // behaviour.
        [[noreturn]] void ThrowInvalidEnum(long long in_value)
        {
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", in_value);
            __builtin_unreachable();
        }

        template <typename T>
        AutoPtr<SqlData> Fixed(const SqlTypeMetadata& in_metadata)
        {
            return AutoPtr<SqlData>(new SqlFixedLengthType<T>(in_metadata));
        }
    }

    SqlDataFactory::SqlDataFactory() {}

    SqlDataFactory::~SqlDataFactory() {}

    // Builds a custom holder only to see whether there is one; the temporary is destroyed at the
    // end of the statement. With the null result that CreateNewCustomSqlData gives here, the
    // answer is false.
    bool SqlDataFactory::OverridesStandardType(const SqlTypeMetadata& in_metadata)
    {
        return !CreateNewCustomSqlData(in_metadata).IsNull();
    }

    AutoPtr<SqlData> SqlDataFactory::CreateNewSqlData(const SqlTypeMetadata& in_metadata)
    {
        // Asked before the type code is looked at, so a custom holder wins over the standard one
        // and also covers codes that the checks below refuse.
        AutoPtr<SqlData> custom = CreateNewCustomSqlData(in_metadata);
        if (!custom.IsNull())
        {
            return custom;
        }

        const ZUZType type = in_metadata.GetZUZType();
        // Codes outside the SQL-side range are treated as a broken enum value, unlike
        // ZUZ_SQL_NOTYPE and ZUZ_SQL_CUSTOM, which raise a SupportException that carries their
        // name.
        if ((type < ZUZ_SQL_CHAR) || (type > ZUZ_SQL_CUSTOM))
        {
            ThrowInvalidEnum(static_cast<long long>(type));
        }

        switch (type)
        {
            case ZUZ_SQL_NOTYPE:
            case ZUZ_SQL_CUSTOM:
            {
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring((ZUZ_SQL_NOTYPE == type) ? L"ZUZ_SQL_NOTYPE"
                                                                        : L"ZUZ_SQL_CUSTOM"));
                VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_SQL_ZUZ_TYPE), params));
            }

            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_LONGVARCHAR:
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY:
            {
                // The nine character and binary codes share two classes, and the ownership alone
                // decides between them. Any third value ends in ThrowInvalidEnum, so control does
                // not run on into the BIT case.
                const ZUZBufferOwnership ownership = in_metadata.GetBufferOwnership();
                if (ZUZ_BUFFER_OWNED == ownership)
                {
                    return AutoPtr<SqlData>(new SqlVarLengthOwnedType(in_metadata));
                }
                if (ZUZ_BUFFER_ATTACHED == ownership)
                {
                    return AutoPtr<SqlData>(new SqlVarLengthAttachedType(in_metadata));
                }
                ThrowInvalidEnum(static_cast<long long>(ownership));
            }

            // BIT and unsigned TINYINT share one holder class. The BIT branch of
            // CreateWrapperForStandardEquivalentTypes depends on this, because its wrappers expect
            // a vireo_uint8 target.
            case ZUZ_SQL_BIT:
            case ZUZ_SQL_UTINYINT:
                return Fixed<vireo_uint8>(in_metadata);
            case ZUZ_SQL_STINYINT:
                return Fixed<vireo_int8>(in_metadata);
            case ZUZ_SQL_SSMALLINT:
                return Fixed<vireo_int16>(in_metadata);
            case ZUZ_SQL_USMALLINT:
                return Fixed<vireo_uint16>(in_metadata);
            case ZUZ_SQL_SINTEGER:
                return Fixed<vireo_int32>(in_metadata);
            case ZUZ_SQL_UINTEGER:
                return Fixed<vireo_uint32>(in_metadata);
            case ZUZ_SQL_SBIGINT:
                return Fixed<vireo_int64>(in_metadata);
            case ZUZ_SQL_UBIGINT:
                return Fixed<vireo_uint64>(in_metadata);
            case ZUZ_SQL_REAL:
                return Fixed<float>(in_metadata);
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE:
                return Fixed<double>(in_metadata);
            case ZUZ_SQL_NUMERIC:
            case ZUZ_SQL_DECIMAL:
                return Fixed<ZUZExactNumericType>(in_metadata);
            case ZUZ_SQL_TYPE_DATE:
                return Fixed<ZUZDate>(in_metadata);
            case ZUZ_SQL_TYPE_TIME:
                return Fixed<ZUZTime>(in_metadata);
            case ZUZ_SQL_TYPE_TIMESTAMP:
                return Fixed<ZUZTimestamp>(in_metadata);
            case ZUZ_SQL_GUID:
                return Fixed<ZUZGuid>(in_metadata);
            // Intervals with one field share a class, except SECOND, which has its own further
            // down.
            case ZUZ_SQL_INTERVAL_DAY:
            case ZUZ_SQL_INTERVAL_HOUR:
            case ZUZ_SQL_INTERVAL_MINUTE:
            case ZUZ_SQL_INTERVAL_MONTH:
            case ZUZ_SQL_INTERVAL_YEAR:
                return Fixed<ZUZSingleFieldInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return Fixed<ZUZDayHourInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return Fixed<ZUZDayMinuteInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return Fixed<ZUZDaySecondInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return Fixed<ZUZHourMinuteInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return Fixed<ZUZHourSecondInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return Fixed<ZUZMinuteSecondInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_SECOND:
                return Fixed<ZUZSecondInterval>(in_metadata);
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return Fixed<ZUZYearMonthInterval>(in_metadata);
            default:
                // The C-side codes were refused above; every SQL code has a case.
                ThrowInvalidEnum(static_cast<long long>(type));
        }
    }

    // Returns two views of one object: out_wrapper owns it, and the returned pointer is its setter
    // interface, usable only while out_wrapper keeps the object. Null means the pair has no
    // wrapper. Each wrapper's target class must equal the one CreateNewSqlData picks for the
    // target metadata, or the cast in SetWrappedSqlData yields null.
    SqlDataFactory::WrappedSqlDataSetter* SqlDataFactory::CreateWrapperForStandardEquivalentTypes(
        const SqlTypeMetadata& in_sourceMetadata, const SqlTypeMetadata& in_targetMetadata,
        AutoPtr<SqlData>& out_wrapper)
    {
        // Reset first, so that every path that returns null also leaves the caller with an empty
        // out_wrapper.
        out_wrapper.Reset(nullptr);
        // A user data type or a custom holder on either side rules a wrapper out, since the target
        // might then not be one of the standard classes that the wrappers cast to.
        if ((0 != in_sourceMetadata.GetUserDataType()) ||
            (0 != in_targetMetadata.GetUserDataType()) ||
            OverridesStandardType(in_sourceMetadata) || OverridesStandardType(in_targetMetadata))
        {
            return nullptr;
        }
        const vireo_int16 sourceType = in_sourceMetadata.GetSqlType();
        const vireo_int16 targetType = in_targetMetadata.GetSqlType();

        // The digits can be copied as they are only if the scale is equal and the target has room
        // for them. NUMERIC(10,2) into DECIMAL(12,2) gets a wrapper; DECIMAL(12,3) fails on scale
        // and DECIMAL(8,2) on precision, and both end in null further down.
        if (IsExactNumeric(sourceType) && IsExactNumeric(targetType) &&
            (in_sourceMetadata.GetScale() == in_targetMetadata.GetScale()) &&
            (in_targetMetadata.GetPrecision() >= in_sourceMetadata.GetPrecision()))
        {
            auto* wrapper =
                new FixedWrapperSqlData<ZUZExactNumericType, ZUZExactNumericType>(in_sourceMetadata);
            out_wrapper.Reset(wrapper);
            return wrapper;
        }
        if (IsDoubleHeld(sourceType) && IsDoubleHeld(targetType))
        {
            auto* wrapper = new FixedWrapperSqlData<double, double>(in_sourceMetadata);
            out_wrapper.Reset(wrapper);
            return wrapper;
        }
        // For a BIT target only the two TINYINT forms are accepted; any other source, BIT
        // included, returns null here. The ZUZ type is consulted because SQL_TINYINT does not tell
        // signed from unsigned.
        if (SQL_BIT == targetType)
        {
            const ZUZType sourceZuz = in_sourceMetadata.GetZUZType();
            if (ZUZ_SQL_UTINYINT == sourceZuz)
            {
                auto* wrapper = new FixedWrapperSqlData<vireo_uint8, vireo_uint8>(in_sourceMetadata);
                out_wrapper.Reset(wrapper);
                return wrapper;
            }
            if (ZUZ_SQL_STINYINT == sourceZuz)
            {
                // The source writes a signed byte; BIT holds it unsigned.
                auto* wrapper = new FixedWrapperSqlData<vireo_int8, vireo_uint8>(in_sourceMetadata);
                out_wrapper.Reset(wrapper);
                return wrapper;
            }
            return nullptr;
        }

        const ZUZBufferOwnership ownership = in_sourceMetadata.GetBufferOwnership();
        // The variable-length wrapper works on the array of an owning target, so mixed ownership
        // cannot be served.
        if (ownership != in_targetMetadata.GetBufferOwnership())
        {
            return nullptr;
        }
        // Both sides must be binary or both character. Narrow and wide character types may be
        // mixed as far as this test goes; the encodings decide, and they are compared only once
        // both sides are known to be character types.
        const bool binary = in_sourceMetadata.IsBinaryType() && in_targetMetadata.IsBinaryType();
        const bool character =
            in_sourceMetadata.IsAnyCharacterType() && in_targetMetadata.IsAnyCharacterType() &&
            AreEncodingsCompatible(in_sourceMetadata.GetEncoding(), in_targetMetadata.GetEncoding());
        if (!binary && !character)
        {
            return nullptr;
        }
        if (ZUZ_BUFFER_OWNED == ownership)
        {
            auto* wrapper = new VarLengthWrapperSqlData(in_sourceMetadata);
            out_wrapper.Reset(wrapper);
            return wrapper;
        }
        // Attached buffers are a valid case without a wrapper, so they return null, while an
        // unknown ownership value is treated as a broken enum.
        if (ZUZ_BUFFER_ATTACHED == ownership)
        {
            return nullptr;
        }
        ThrowInvalidEnum(static_cast<long long>(ownership));
    }

    // A null pointer means that the type has no custom holder; CreateNewSqlData then goes on to
    // the standard classes.
    AutoPtr<SqlData>
    SqlDataFactory::CreateNewCustomSqlData(const SqlTypeMetadata& /* in_metadata */)
    {
        return AutoPtr<SqlData>();
    }

    // Returns a reference to the holder's own smart pointer, not a copy, so a caller works on the
    // very object that owns the array.
    AutoArrayPtr<unsigned char>& SqlDataFactory::GetOwnedBuffer(SqlVarLengthOwnedType& in_data)
    {
        return in_data.GetOwnedBuffer();
    }

    void SqlDataFactory::UpdateBufferInUse(SqlVarLengthOwnedType& in_data)
    {
        in_data.UpdateBufferInUse();
    }
} // namespace Support
} // namespace Vireo
