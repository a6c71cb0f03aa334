<?xml version="1.0" encoding="Windows-1251"?>
<!-- The description of a source of programmes, announcements or reviews in
     the information sources dialog. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251"/>
  <xsl:template match="/Expert">
    <html>
      <head>
        <style>
          body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #333333; margin: 8px; }
          h1 { font-size: 10pt; color: #1F4E79; margin: 0 0 4px 0; }
          p { margin: 2px 0 6px 0; }
          span.label { color: #666666; }
          ul { margin: 2px 0 6px 0; padding-left: 16px; }
        </style>
      </head>
      <body>
        <h1><xsl:value-of select="Title"/></h1>
        <xsl:if test="Url != ''"><p><xsl:value-of select="Url"/></p></xsl:if>
        <xsl:if test="Description != ''"><p><xsl:value-of select="Description"/></p></xsl:if>
        <xsl:if test="Comment != ''"><p><xsl:value-of select="Comment"/></p></xsl:if>
        <xsl:if test="DataType != ''"><p><span class="label">Данные: </span><xsl:value-of select="DataType"/></p></xsl:if>
        <xsl:if test="Online != ''"><p><span class="label">Доступ: </span><xsl:value-of select="Online"/></p></xsl:if>
        <xsl:if test="Topicality != ''"><p><span class="label">Актуальность: </span><xsl:value-of select="Topicality"/></p></xsl:if>
        <p><span class="label">Рейтинг: </span><xsl:value-of select="@Rating"/>
          <xsl:if test="@Version != ''"><span class="label">, версия: </span><xsl:value-of select="@Version"/></xsl:if></p>
        <xsl:for-each select="Zones/Zone">
          <p><span class="label"><xsl:value-of select="@Title"/>:</span></p>
          <ul><xsl:for-each select="Channel"><li><xsl:value-of select="."/></li></xsl:for-each></ul>
        </xsl:for-each>
        <xsl:if test="Copyright != ''"><p><span class="label"><xsl:value-of select="Copyright"/></span></p></xsl:if>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
