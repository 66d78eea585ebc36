#ifndef VIREO_SQLENGINE_ETROWWARNINGS_H
#define VIREO_SQLENGINE_ETROWWARNINGS_H

#include <string>
#include <utility>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETNode;

    // The listener through which the nodes of a statement's trees post, over
    // the statement's own: it passes everything on, except the warnings
    // posted while a capture is open, which become the capture's tag. An
    // operator that keeps rows (a sort, a join's kept side, a group) tags
    // each row with what computing it warned of and posts the tag again as
    // the row is fetched, so that a CAST's cut comes with the fetch of each
    // row it cut, not with the one that filled the store. A tag stands for
    // one list of warnings (0: none); equal lists share a tag, so the tags of
    // a statement stay few however many rows they mark. Errors always pass
    // on at once. Used by one thread at a time, like the trees.
    class ETRowWarnings : public Support::IWarningListener
    {
    public:
        typedef vireo_uint32 Tag;

        static constexpr Tag NO_WARNINGS = 0;

        // The warnings posted from its construction until End become the
        // tag End answers (captures nest); left without End, as when the
        // row's reading fails, they pass on to the enclosing capture or to
        // the statement.
        class Capture
        {
        public:
            explicit Capture(ETRowWarnings& in_rowWarnings);

            ~Capture();

            Tag End();

            // Ends the capture, its warnings passed on with each repeated
            // one left out: a fetch posts what it warned of once.
            void PostOnce();

        private:
            Capture(const Capture&) = delete;
            Capture& operator=(const Capture&) = delete;

            ETRowWarnings& m_rowWarnings;
            size_t m_first;
            bool m_isOpen;
        };

        ETRowWarnings();

        ~ETRowWarnings() override;

        // The statement's listener; borrowed, may be null until an
        // execution sets it.
        void SetTarget(Support::IWarningListener* in_target);

        // Posts the tag's warnings again, into the open capture if there is
        // one.
        void Post(Tag in_tag);

        // The tag of a row that stands for the rows of both tags (a group, a
        // run of duplicates): each warning as often as the tag that holds it
        // most often.
        Tag Merge(Tag in_left, Tag in_right);

        // Whether anything below the node may warn as it computes a value:
        // a conversion, of a value or of a relation's columns.
        static bool MayWarnBelow(ETNode& in_node);

        const std::string& GetLocale() const override;
        void SetLocale(const std::string& in_locale) override;

        void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey,
                       const std::vector<Support::vireo_wstring>& in_msgParams, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;
        void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;
        void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey,
                       const std::vector<Support::vireo_wstring>& in_msgParams, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;
        void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;
        void PostError(const Support::ErrorException& in_exception) override;
        void PostPreformattedError(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                   const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                   vireo_int32 in_colNum) override;
        void PostPreformattedError(const Support::SQLState& in_sqlState, vireo_int32 in_nativeErrorCode,
                                   const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                   vireo_int32 in_colNum) override;
        void PostPreformattedWarning(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                     const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                     vireo_int32 in_colNum) override;
        void PostPreformattedWarning(const Support::SQLState& in_sqlState, vireo_int32 in_nativeErrorCode,
                                     const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                     vireo_int32 in_colNum) override;
        void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;
        void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;
        void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey,
                         const std::vector<Support::vireo_wstring>& in_msgParams, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;
        void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey,
                         const std::vector<Support::vireo_wstring>& in_msgParams, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;
        void PostWarning(const Support::ErrorException& in_exception, Support::DiagState in_stateKey) override;
        void PostWarning(const Support::ErrorException& in_exception, const Support::SQLState& in_sqlState) override;

    private:
        ETRowWarnings(const ETRowWarnings&) = delete;
        ETRowWarnings& operator=(const ETRowWarnings&) = delete;

        // A tag's list: its first entry in m_kept and its length.
        typedef std::pair<size_t, size_t> List;

        Support::IWarningListener& Target() const;

        // Into the open capture, or on to the statement.
        void Keep(const Support::ErrorException& in_warning);

        void PostToTarget(const Support::ErrorException& in_warning) const;

        size_t Open();

        // The capture's warnings (from in_first) as a tag; the capture ends.
        Tag Close(size_t in_first);

        // The capture's warnings pass on; the capture ends.
        void Abandon(size_t in_first);

        // The same, a warning the same as an earlier one of the capture left
        // out.
        void PassOnce(size_t in_first);

        // The tag of the list, made when no tag has it yet.
        Tag Intern(const Support::ErrorException* in_warnings, size_t in_count);

        static bool IsSame(const Support::ErrorException& in_left, const Support::ErrorException& in_right);

        Support::IWarningListener* m_target;
        // The warnings of the open captures, the innermost last.
        std::vector<Support::ErrorException> m_captured;
        size_t m_openCaptures;
        // Every tag's warnings, list after list; tag t is m_lists[t - 1].
        std::vector<Support::ErrorException> m_kept;
        std::vector<List> m_lists;
        // The last merge, which a run of equal rows repeats.
        Tag m_mergedLeft;
        Tag m_mergedRight;
        Tag m_merged;
    };
}
}

#endif
