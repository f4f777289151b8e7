// File Manager: file-system references, catalogue information, folder iteration, creation,
// deletion, move and copy, backed by POSIX.
//
// An FSRef is an 80-byte plain record. It designates one file-system object by a slot in a
// process-wide table of absolute paths (the slot never changes once given) together with the
// object's device and inode numbers, so it may be copied with memcpy and compared byte by byte.
// A reference stops working (fnfErr) when nothing with the same device and inode numbers is at
// its path any more: after the object was deleted or renamed by someone else. Links
// are not followed by the references that iteration and the by-name calls give (a symbolic link
// is an object of its own, reported as a file); FSPathMakeRef resolves the whole path.
//
// Catalogue information on this platform: the locked flag is set when the owner has no write
// permission; creation dates are the birth times where the file system keeps them, otherwise the
// modification times; a folder whose name carries a bundle extension (.app, .bundle,
// .component, .framework, .plugin, .vst, .vst3) has the Finder's has-bundle flag; no object has
// the invisible flag. All calls are safe on any thread.
#pragma once

#include "platform/carbon/MacErrors.h"
#include "platform/carbon/UTCUtils.h"
#include "platform/corefoundation/CFString.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long ItemCount;
typedef UInt32 OptionBits;
typedef UInt32 TextEncoding;
typedef SInt16 FSVolumeRefNum;
typedef UInt32 FSCatalogInfoBitmap;
typedef OptionBits FSIteratorFlags;
typedef unsigned char Str63[64];

enum { kFSInvalidVolumeRefNum = 0 };

struct FSRef {
  UInt8 hidden[80];
};
typedef struct FSRef FSRef;
typedef FSRef* FSRefPtr;

// Only ever filled with zeros here; kept for the argument lists.
struct FSSpec {
  FSVolumeRefNum vRefNum;
  SInt32 parID;
  Str63 name;
};
typedef struct FSSpec FSSpec;
typedef FSSpec* FSSpecPtr;

struct HFSUniStr255 {
  UInt16 length;
  UniChar unicode[255];
};
typedef struct HFSUniStr255 HFSUniStr255;

struct FSCatalogInfo {
  UInt16 nodeFlags;
  FSVolumeRefNum volume;
  UInt32 parentDirID;
  UInt32 nodeID;
  UInt8 sharingFlags;
  UInt8 userPrivileges;
  UInt8 reserved1;
  UInt8 reserved2;
  UTCDateTime createDate;
  UTCDateTime contentModDate;
  UTCDateTime attributeModDate;
  UTCDateTime accessDate;
  UTCDateTime backupDate;
  UInt32 permissions[4];  // an FSPermissionInfo
  UInt8 finderInfo[16];   // a FileInfo for a file, a FolderInfo for a folder
  UInt8 extFinderInfo[16];
  UInt64 dataLogicalSize;
  UInt64 dataPhysicalSize;
  UInt64 rsrcLogicalSize;
  UInt64 rsrcPhysicalSize;
  UInt32 valence;  // not counted here: always 0
  TextEncoding textEncodingHint;
};
typedef struct FSCatalogInfo FSCatalogInfo;
typedef FSCatalogInfo* FSCatalogInfoPtr;

// The permissions field of FSCatalogInfo: owner, group and the POSIX mode with its file type.
struct FSPermissionInfo {
  UInt32 userID;
  UInt32 groupID;
  UInt8 reserved1;
  UInt8 userAccess;
  UInt16 mode;
  UInt32 reserved2;
};
typedef struct FSPermissionInfo FSPermissionInfo;

// Finder information as held in FSCatalogInfo::finderInfo (the points and rectangle are given
// as their coordinate pairs).
struct FileInfo {
  OSType fileType;
  OSType fileCreator;
  UInt16 finderFlags;
  SInt16 location[2];
  UInt16 reservedField;
};
typedef struct FileInfo FileInfo;

struct FolderInfo {
  SInt16 windowBounds[4];
  UInt16 finderFlags;
  SInt16 location[2];
  UInt16 reservedField;
};
typedef struct FolderInfo FolderInfo;

enum {
  kFSCatInfoNone = 0x00000000,
  kFSCatInfoTextEncoding = 0x00000001,
  kFSCatInfoNodeFlags = 0x00000002,
  kFSCatInfoVolume = 0x00000004,
  kFSCatInfoParentDirID = 0x00000008,
  kFSCatInfoNodeID = 0x00000010,
  kFSCatInfoCreateDate = 0x00000020,
  kFSCatInfoContentMod = 0x00000040,
  kFSCatInfoAttrMod = 0x00000080,
  kFSCatInfoAccessDate = 0x00000100,
  kFSCatInfoBackupDate = 0x00000200,
  kFSCatInfoPermissions = 0x00000400,
  kFSCatInfoFinderInfo = 0x00000800,
  kFSCatInfoFinderXInfo = 0x00001000,
  kFSCatInfoValence = 0x00002000,
  kFSCatInfoDataSizes = 0x00004000,
  kFSCatInfoRsrcSizes = 0x00008000,
  kFSCatInfoSharingFlags = 0x00010000,
  kFSCatInfoUserPrivs = 0x00020000,
  kFSCatInfoAllDates = 0x000003E0,
  kFSCatInfoGettableInfo = 0x0003FFFF
};

enum {
  kFSNodeLockedBit = 0,
  kFSNodeLockedMask = 0x0001,
  kFSNodeIsDirectoryBit = 4,
  kFSNodeIsDirectoryMask = 0x0010
};

enum {
  kHasBundle = 0x2000,
  kIsInvisible = 0x4000
};

enum {
  kFSIterateFlat = 0,
  kFSIterateSubtree = 1,
  kFSIterateDelete = 2,
  kFSIterateReserved = 0xFFFFFFFC
};

enum {
  kFSFileOperationDefaultOptions = 0,
  kFSFileOperationOverwrite = 0x01,
  kFSFileOperationSkipSourcePermissionErrors = 0x02,
  kFSFileOperationDoNotMoveAcrossVolumes = 0x04,
  kFSFileOperationSkipPreflight = 0x08
};

typedef struct OpaqueFSIterator* FSIterator;

// The object at a path (absolute, or relative to the working folder), with every symbolic link
// resolved. isDirectory may be null. fnfErr when nothing is there, dirNFErr when a component
// is not a folder.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);

// The object's absolute path, NUL-terminated, in UTF-8. fnfErr when the object is gone,
// errFSBadFSRef for a record that no call made, paramErr when the buffer is too small.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

// The requested catalogue fields (other fields are left as they are), the object's name and
// its parent folder's reference; every out-argument may be null. The root folder has the name
// "/" and a parent reference of zeros.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpecPtr fsSpec, FSRef* parentRef);

// The child of a folder by name (not resolved when it is a link). errFSNotAFolder when the
// parent is not a folder, fnfErr when there is no such child, bdNamErr for an unusable name.
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);

// A new empty file (mode 0666 less the creation mask) or folder (0777 less the mask) in a
// folder. dupFNErr when the name exists, errFSNotAFolder when the parent is not a folder. The
// catalogue information to set is not applied. newRef, newSpec and newDirID may be null.
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                          FSSpecPtr newSpec);
OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                               FSRef* newRef, FSSpecPtr newSpec, UInt32* newDirID);

// Removes a file (or link) or an empty folder. fBsyErr for a folder that holds entries.
OSErr FSDeleteObject(const FSRef* ref);

// Flat iteration over a folder's entries ("." and ".." excluded), in the file system's order.
// Only kFSIterateFlat is supported. errFSNotAFolder when the container is not a folder; a
// folder that may not be read opens, and its first fetch answers afpAccessDenied.
OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator);
OSErr FSCloseIterator(FSIterator iterator);
// Up to maximumObjects entries with the requested information; refs, catalogInfos, specs and
// names are arrays of at least maximumObjects records, or null. noErr while entries come,
// errFSNoMoreItems (with no entry) at the end. containerChanged may be null; always false.
OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo,
                           FSCatalogInfo* catalogInfos, FSRef* refs, FSSpecPtr specs, HFSUniStr255* names);

// Moves source into destDir under destName (null: its own name), in one step. Without
// kFSFileOperationOverwrite an existing object of that name makes it fail with dupFNErr.
// Objects on different volumes are never moved (diffVolErr); moving a folder into its own
// subtree gives badMovErr. target (may be null) receives the moved object's reference.
OSStatus FSMoveObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName, FSRef* target,
                          OptionBits options);

// Copies a file, or a folder with everything below it (links are copied as links), into
// destDir under destName (null: its own name). An existing object of that name gives dupFNErr
// (kFSFileOperationOverwrite replaces a file); copying a folder into its own subtree gives
// badMovErr. A copy that fails half-way is removed again. target (may be null) receives the
// copy's reference. Contents, access modes and modification times are copied.
OSStatus FSCopyObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName, FSRef* target,
                          OptionBits options);

#ifdef __cplusplus
}
#endif
