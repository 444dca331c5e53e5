#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace simstring
{
class reader;
class ngram_generator;
} // namespace simstring

/// An approximate-search database of texts on disk (a SimString n-gram
/// database with begin and end marks: a master file at the path and index
/// files beside it), rebuilt by one loader and queried by the pickers.
///
/// A rebuild truncates the files that an open reader maps, so the reader is
/// closed for the whole rebuild and reopened only on a complete database.
/// Every member takes the database's own lock, so a picker may query from the
/// GUI thread while a loader thread rebuilds; a query during a rebuild finds
/// nothing.
class SearchDatabase
{
public:
    /// Query measures, as the library numbers them.
    enum Measure
    {
        Exact = 0,
        Dice = 1,
        Cosine = 2,
        Jaccard = 3,
        Overlap = 4,
    };

    /// A closed database of master file path (relative to the working
    /// directory) and n-gram size.
    SearchDatabase(std::string path, int ngramSize);
    ~SearchDatabase();
    SearchDatabase(const SearchDatabase&) = delete;
    SearchDatabase& operator=(const SearchDatabase&) = delete;

    /// Closes the reader and starts the files afresh, creating the master
    /// file's folder when missing. False when the files cannot be written;
    /// Insert then does nothing and FinishRebuild opens nothing.
    bool BeginRebuild();
    /// Adds a text to the database being rebuilt; duplicates are kept.
    void Insert(const std::string& text);
    /// Completes the files and opens the reader on them; false when either fails.
    bool FinishRebuild();
    /// Completes the files with what was inserted so far and leaves the reader closed.
    void AbandonRebuild();

    /// True while the reader is open.
    bool IsOpen() const;
    /// The texts whose similarity to the query by the measure reaches the
    /// threshold, in the database's own order; empty while closed.
    std::vector<std::string> Retrieve(const std::string& query, Measure measure, double threshold) const;

    const std::string& GetPath() const { return m_Path; }
    int GetNgramSize() const { return m_NgramSize; }

private:
    class Writer;

    /// Ends the writer (the files are complete); true when it wrote everything.
    bool CloseWriter();
    bool OpenReader();
    /// Deletes the index files of every string size beside the master file.
    void RemoveIndexFiles() const;

    const std::string m_Path;
    const int m_NgramSize;
    mutable std::mutex m_Mutex;
    std::unique_ptr<simstring::ngram_generator> m_Generator;
    std::unique_ptr<Writer> m_Writer;
    // The library's reader loads index files lazily on a query, so even a
    // query changes it.
    mutable std::unique_ptr<simstring::reader> m_Reader;
};
