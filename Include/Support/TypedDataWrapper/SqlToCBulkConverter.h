#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_SQLTOCBULKCONVERTER_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_SQLTOCBULKCONVERTER_H

#include <sql.h>
#include <sqlext.h>

#include <type_traits>
#include <utility>

#include "Support/AbstractColumnSegment.h"
#include "Support/IBulkConversionListener.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // Whether a functor bounds its writes by a capacity copied in when its
    // converter is built (the m_targetLength of the functor contract).
    template <typename F, typename = void>
    struct HasBuildTimeCapacity : std::false_type
    {
    };

    template <typename F>
    struct HasBuildTimeCapacity<F, std::void_t<decltype(std::declval<F&>().m_targetLength)>>
        : std::true_type
    {
    };

    // The capacity a converter was built with, kept beside its functor so
    // that a call with a smaller buffer is refused before the functor could
    // write past it. Functors without a build-time capacity keep nothing and
    // take the call's target length as their room.
    template <bool Kept>
    class SqlToCBulkBuiltCapacity
    {
    protected:
        void CheckBuiltCapacity(const void* /* in_target */, SQLLEN /* in_targetLength */) const {}

        static SQLLEN GetFunctorRoom(SQLLEN in_targetLength) { return in_targetLength; }
    };

    template <>
    class SqlToCBulkBuiltCapacity<true>
    {
    protected:
        void CheckBuiltCapacity(const void* in_target, SQLLEN in_targetLength) const
        {
            if (nullptr != in_target)
            {
                const SQLLEN builtCapacity = m_builtCapacity;
                VIREO_ASSERT(builtCapacity <= in_targetLength);
            }
        }

        // The built capacity is the room on every row, as the binding it was
        // built from describes it (a fixed capacity may be below the buffer
        // length), whichever way the functor reads its bound.
        SQLLEN GetFunctorRoom(SQLLEN /* in_targetLength */) const { return m_builtCapacity; }

        SQLLEN m_builtCapacity = 0;
    };

    // The refusals of Convert (an invalid kind, or rows whose numbers would
    // run past the row counter's range) and of the default ConvertCustom.
    // They name the converter's published source place, whatever file and
    // line hold them.
    [[noreturn]] void ThrowInvalidColumnSegment();
    [[noreturn]] void ThrowCustomColumnSegmentNotSupported();

    // The rows of a strided segment: values and source lengths at their byte
    // strides. A row's source length is read after its slot is preset.
    class StridedSegmentRows
    {
    public:
        static constexpr bool READS_ROW_BEFORE_SLOT = false;

        explicit StridedSegmentRows(const StridedColumnSegment& in_segment) :
            m_data(static_cast<const char*>(in_segment.m_data)),
            m_lengths(reinterpret_cast<const char*>(in_segment.m_lengths)),
            m_dataStride(in_segment.m_dataStride),
            m_lengthStride(in_segment.m_lengthStride)
        {
        }

        const void* GetValue() const { return m_data; }

        vireo_int32 GetLength() const { return *reinterpret_cast<const vireo_int32*>(m_lengths); }

        void Next()
        {
            m_data += m_dataStride;
            m_lengths += m_lengthStride;
        }

    private:
        const char* m_data;
        const char* m_lengths;
        vireo_int32 m_dataStride;
        vireo_int32 m_lengthStride;
    };

    // The rows of an indirect segment: one entry each, read whole before the
    // row's slot is preset, so that a slot laid over the entries cannot
    // change what the row converts.
    class IndirectSegmentRows
    {
    public:
        static constexpr bool READS_ROW_BEFORE_SLOT = true;

        explicit IndirectSegmentRows(const IndirectColumnSegment& in_segment) :
            m_entry(in_segment.m_entries)
        {
        }

        const void* GetValue() const { return m_entry->m_data; }

        vireo_int32 GetLength() const { return m_entry->m_length; }

        void Next() { ++m_entry; }

    private:
        const ColumnSegmentEntry* m_entry;
    };

    inline SQLLEN* NextSqlToCBulkSlot(SQLLEN* in_slot, SQLLEN in_stride)
    {
        return reinterpret_cast<SQLLEN*>(reinterpret_cast<char*>(in_slot) + in_stride);
    }
}

    // The one bulk converter of every (SQL type, C type) pair: a functor F
    // converts one value, this class the whole segment with its NULL values,
    // its ODBC length conventions and the row numbers of what F posts. One
    // class per functor type, so the functor is called directly, never
    // through a virtual call. The functor is built in place and never copied
    // or moved; its builder fills its settings right after construction. The
    // boolean argument is false for every converter of the system.
    //
    // One converter serves one bound column on one thread at a time; a
    // functor may keep working state between values.
    template <typename F, bool B>
    class SqlToCBulkConverter
        : public ISqlToCBulkConverter,
          private Impl::SqlToCBulkBuiltCapacity<Impl::HasBuildTimeCapacity<F>::value>,
          private Impl::SqlToCPadFlag<Impl::IsPaddedSqlToCFunctor<F>::value>
    {
    public:
        SqlToCBulkConverter() : m_functor() {}

        ~SqlToCBulkConverter() override {}

        // For the builder only.
        F& GetFunctor() { return m_functor; }

        const F& GetFunctor() const { return m_functor; }

        // For the builder of a functor with a build-time capacity: the
        // functor's bound and the capacity every call is checked against.
        template <typename G = F>
        std::enable_if_t<Impl::HasBuildTimeCapacity<G>::value> SetBuiltCapacity(SQLLEN in_capacity)
        {
            m_functor.m_targetLength = in_capacity;
            this->m_builtCapacity = in_capacity;
        }

        // For the builder of an interval-to-text pair only: the flag handed
        // to the functor with every value.
        void SetPaddingIntervalLeadingField(bool in_isPadding)
        {
            static_assert(Impl::IsPaddedSqlToCFunctor<F>::value,
                          "only the interval-to-text converters keep a pad flag");
            this->m_isPaddingIntervalLeadingField = in_isPadding;
        }

        // Kinds 1 and 2 answer the row count, a custom kind what ConvertCustom
        // answers; any other kind, and a segment of kind 1 or 2 whose last
        // row number would pass 0xFFFFFFFF, throws InvalidArgumentException
        // before anything is written. A call whose target is smaller than
        // the built capacity fails its assertion. Nothing is caught: an
        // exception of the functor leaves its row's slot at the target
        // length and the counter on that row.
        vireo_uint32 Convert(const AbstractColumnSegment& in_segment, void* in_target,
                             SQLLEN in_targetLength, SQLLEN in_targetStride, SQLLEN* io_lengths,
                             SQLLEN in_lengthStride, IBulkConversionListener& in_listener) override
        {
            this->CheckBuiltCapacity(in_target, in_targetLength);
            const vireo_uint32 kind = in_segment.m_kind;
            if (COLUMN_SEGMENT_STRIDED == kind)
            {
                return ConvertRows(
                    Impl::StridedSegmentRows(static_cast<const StridedColumnSegment&>(in_segment)),
                    in_segment.m_rowCount, in_target, in_targetLength, in_targetStride, io_lengths,
                    in_lengthStride, in_listener);
            }
            if (COLUMN_SEGMENT_INDIRECT == kind)
            {
                return ConvertRows(
                    Impl::IndirectSegmentRows(static_cast<const IndirectColumnSegment&>(in_segment)),
                    in_segment.m_rowCount, in_target, in_targetLength, in_targetStride, io_lengths,
                    in_lengthStride, in_listener);
            }
            if (COLUMN_SEGMENT_FIRST_CUSTOM <= kind)
            {
                const vireo_uint32 count =
                    ConvertCustom(in_segment, in_target, in_targetLength, in_targetStride,
                                  io_lengths, in_lengthStride, in_listener);
                NormalizeCustomLengths(count, io_lengths, in_lengthStride);
                return count;
            }
            Impl::ThrowInvalidColumnSegment();
        }

        bool UsesODBCConventionsForOutputLengths() const override { return true; }

        // The hook for custom segment kinds: an override converts the
        // segment, leaves a length in each converted row's slot (0x80000000
        // for a NULL value; Convert turns it and other negative values into
        // the ODBC ones) and answers the rows converted, at most the row
        // count. It moves the row counter itself. The default refuses.
        virtual vireo_uint32 ConvertCustom(const AbstractColumnSegment& /* in_segment */,
                                           void* /* in_target */, SQLLEN /* in_targetLength */,
                                           SQLLEN /* in_targetStride */, SQLLEN* /* io_lengths */,
                                           SQLLEN /* in_lengthStride */,
                                           IBulkConversionListener& /* in_listener */)
        {
            Impl::ThrowCustomColumnSegmentNotSupported();
        }

    private:
        static constexpr vireo_uint32 MAX_ROW_NUMBER = 0xFFFFFFFFu;

        SqlToCBulkConverter(const SqlToCBulkConverter&) = delete;
        SqlToCBulkConverter& operator=(const SqlToCBulkConverter&) = delete;

        // Every row: its slot holds the target length before the functor
        // runs, so that a functor that writes no length (or throws) leaves
        // that; a NULL value gets -1 without a call, a negative length -4.
        // Pointers move over NULL rows like over others, and the counter is
        // read afresh for each row, since the listener's owner may look at
        // it. Rows whose numbers would pass the counter's range are refused
        // before anything is written: no row number could name them.
        template <typename Rows>
        vireo_uint32 ConvertRows(Rows in_rows, vireo_uint32 in_rowCount, void* in_target,
                                 SQLLEN in_targetLength, SQLLEN in_targetStride,
                                 SQLLEN* io_lengths, SQLLEN in_lengthStride,
                                 IBulkConversionListener& in_listener)
        {
            vireo_uint32& rowNumber = in_listener.GetRowNumberSource();
            if (MAX_ROW_NUMBER - rowNumber < in_rowCount)
            {
                Impl::ThrowInvalidColumnSegment();
            }
            const vireo_uint32 end = rowNumber + in_rowCount;
            if (!(rowNumber < end))
            {
                return in_rowCount;
            }
            const SQLLEN room = this->GetFunctorRoom(in_targetLength);
            char* target = static_cast<char*>(in_target);
            SQLLEN* slot = io_lengths;
            do
            {
                const void* value;
                vireo_int32 sourceLength;
                if constexpr (Rows::READS_ROW_BEFORE_SLOT)
                {
                    value = in_rows.GetValue();
                    sourceLength = in_rows.GetLength();
                    *slot = in_targetLength;
                }
                else
                {
                    *slot = in_targetLength;
                    sourceLength = in_rows.GetLength();
                    value = in_rows.GetValue();
                }
                if (COLUMN_SEGMENT_NULL_LENGTH == sourceLength)
                {
                    *slot = SQL_NULL_DATA;
                }
                else
                {
                    SQLLEN length = room;
                    if constexpr (Impl::IsPaddedSqlToCFunctor<F>::value)
                    {
                        m_functor(value, static_cast<SQLLEN>(sourceLength), target, length,
                                  in_listener, this->m_isPaddingIntervalLeadingField);
                    }
                    else
                    {
                        m_functor(value, static_cast<SQLLEN>(sourceLength), target, length,
                                  in_listener);
                    }
                    *slot = (length < 0) ? static_cast<SQLLEN>(SQL_NO_TOTAL) : length;
                }
                in_rows.Next();
                if (nullptr != target)
                {
                    target += in_targetStride;
                }
                slot = Impl::NextSqlToCBulkSlot(slot, in_lengthStride);
                ++rowNumber;
            } while (rowNumber < end);
            return in_rowCount;
        }

        // A custom conversion's NULL mark becomes -1 and its other negative
        // lengths -4, except the length codes above the NULL mark, which
        // stay as written.
        static void NormalizeCustomLengths(vireo_uint32 in_count, SQLLEN* io_lengths,
                                           SQLLEN in_lengthStride)
        {
            SQLLEN* slot = io_lengths;
            for (vireo_uint32 row = 0; row < in_count; ++row)
            {
                const SQLLEN length = *slot;
                if (SQL_TO_C_NULL_LENGTH == length)
                {
                    *slot = SQL_NULL_DATA;
                }
                else if ((length < 0) && !IsSqlToCLengthCode(length))
                {
                    *slot = SQL_NO_TOTAL;
                }
                slot = Impl::NextSqlToCBulkSlot(slot, in_lengthStride);
            }
        }

        F m_functor;
    };
}
}

#endif
