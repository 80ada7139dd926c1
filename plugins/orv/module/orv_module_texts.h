// The maker texts the scene module's two descriptors return.
#pragma once

// One author and one web-address text serve both descriptors; each class has its copyright text.
extern const char kOrvAuthorText[];
extern const char kOrvUrlText[];
extern const char kOrvImporterCopyrightText[];
extern const char kOrvEffectCopyrightText[];
