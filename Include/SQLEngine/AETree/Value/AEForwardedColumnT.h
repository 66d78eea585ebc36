/*
 * Lets a value expression answer column questions by passing each one to another column. Every
 * getter calls the virtual GetForwardedColumn and returns that column's answer, and nothing is
 * cached in this layer. If the other column forwards too, the call runs down the chain, which must
 * therefore end at a column that answers for itself. The result is used without a null check, so
 * an implementation has to return a column or raise. None of the getters may run while a base
 * constructor is active, because GetForwardedColumn is still pure then.
 */
#ifndef VIREO_SQLENGINE_AEFORWARDEDCOLUMNT_H
#define VIREO_SQLENGINE_AEFORWARDEDCOLUMNT_H

#include <utility>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AEOperandSlot.h"

namespace Vireo
{
namespace SQLEngine
{
    // The shape of a value that stands for another column: every column
    // question (names, updatability, nullability, collation, types) is the
    // one GetForwardedColumn gives, asked whenever it is answered, so that a
    // column bound or rewritten later answers for it. LogColumn stays the
    // base's.
    template <typename Base>
    class AEForwardedColumnT : public Base
    {
    public:
        void GetLabel(Support::vireo_wstring& out_label) const override
        {
            GetForwardedColumn()->GetLabel(out_label);
        }

        Support::vireo_wstring GetBaseName() const override
        {
            return GetForwardedColumn()->GetBaseName();
        }

        void GetName(Support::vireo_wstring& out_name) const override
        {
            GetForwardedColumn()->GetName(out_name);
        }

        Support::vireo_wstring GetBaseTableName() const override
        {
            return GetForwardedColumn()->GetBaseTableName();
        }

        void GetTableName(Support::vireo_wstring& out_tableName) const override
        {
            GetForwardedColumn()->GetTableName(out_tableName);
        }

        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override
        {
            GetForwardedColumn()->GetCatalogName(out_catalogName);
        }

        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override
        {
            GetForwardedColumn()->GetSchemaName(out_schemaName);
        }

        RUR::RURUpdatable GetUpdatable() const override
        {
            return GetForwardedColumn()->GetUpdatable();
        }

        RUR::RURSearchable GetSearchable() const override
        {
            return GetForwardedColumn()->GetSearchable();
        }

        bool IsAutoUnique() const override
        {
            return GetForwardedColumn()->IsAutoUnique();
        }

        bool IsCaseSensitive() const override
        {
            return GetForwardedColumn()->IsCaseSensitive();
        }

        // A derived value that can be NULL where its column cannot has to override this, or it
        // would report the column's stricter answer.
        RUR::RURNullable IsNullable() const override
        {
            return GetForwardedColumn()->IsNullable();
        }

        // Asks the same column as GetName, so the two answers agree.
        bool IsUnnamed() const override
        {
            return GetForwardedColumn()->IsUnnamed();
        }

        bool IsSortable() const override
        {
            return GetForwardedColumn()->IsSortable();
        }

        RUR::RURCollatingCoercibility GetCollatingCoercibility() const override
        {
            return GetForwardedColumn()->GetCollatingCoercibility();
        }

        Support::SharedPtr<RUR::ICollation> GetCollation() const override
        {
            return GetForwardedColumn()->GetCollation();
        }

        // Hands on the very pointer the other column returns, not a copy, so a change made through
        // it is not private to this node.
        Support::SqlTypeMetadata* GetMetadata() const override
        {
            return GetForwardedColumn()->GetMetadata();
        }

        RUR::RURColumnMetadata* GetColumnMetadata() const override
        {
            return GetForwardedColumn()->GetColumnMetadata();
        }

    protected:
        // Without the constraint this template would also take copies: a derived copy constructor
        // passing its const Derived& would match it exactly, while the copy constructor below
        // needs a conversion to the base. AEIsCopyOf removes the template for such arguments, and
        // other argument lists go on to Base unchanged.
        template <typename... BaseArgs,
                  typename = typename std::enable_if<!AEIsCopyOf<AEForwardedColumnT, BaseArgs...>::value>::type>
        explicit AEForwardedColumnT(BaseArgs&&... in_baseArgs) : Base(std::forward<BaseArgs>(in_baseArgs)...)
        {
        }

        // Only Base has anything to copy, as this layer holds no fields.
        AEForwardedColumnT(const AEForwardedColumnT& in_other) : Base(in_other)
        {
        }

        // The column that answers; one that cannot be found raises what the
        // value documents.
        virtual RUR::IColumn* GetForwardedColumn() const = 0;
    };
}
}

#endif
